// Display columns of the text the console shows, and its cut in the middle to a width.
#include "display_columns.h"

#include <algorithm>
#include <vector>

namespace {

// One character as the terminal draws it: a character with the zero-width
// ones (combining marks) that follow it, which are never parted from it.
struct Cluster {
    std::size_t begin;
    std::size_t end;
    int columns;
};

bool is_continuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The length of the UTF-8 sequence that lead begins, 0 for none, and the
// range its second byte must lie in: no overlong form, no surrogate, nothing
// past U+10FFFF.
std::size_t sequence_length(unsigned char lead, unsigned char* low, unsigned char* high)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        *low = lead == 0xE0 ? 0xA0 : 0x80;
        *high = lead == 0xED ? 0x9F : 0xBF;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        *low = lead == 0xF0 ? 0x90 : 0x80;
        *high = lead == 0xF4 ? 0x8F : 0xBF;
        return 4;
    }
    return 0;
}

// A character the locale does not know still takes a cell on the terminal,
// and so does each byte that is not UTF-8.
std::vector<Cluster> clusters_of(const std::string& text)
{
    std::vector<Cluster> clusters;
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        std::size_t length = utf8_character(text.data() + at, text.size() - at, &point);
        int columns = length > 0 ? character_columns(point) : 1;
        length = std::max<std::size_t>(length, 1);
        if (columns < 0)
            columns = 1;
        if (columns == 0 && !clusters.empty())
            clusters.back().end = at + length;
        else
            clusters.push_back(Cluster{ at, at + length, columns });
        at += length;
    }
    return clusters;
}

int columns_of(const std::vector<Cluster>& clusters, std::size_t begin, std::size_t end)
{
    int columns = 0;
    for (std::size_t k = begin; k < end; k++)
        columns += clusters[k].columns;
    return columns;
}

// The columns of the extension, its '.' included: what the end keeps if it can.
int extension_columns(const std::string& text, const std::vector<Cluster>& clusters)
{
    std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return 0;
    int columns = 0;
    for (const Cluster& cluster : clusters)
        if (cluster.begin >= dot)
            columns += cluster.columns;
    return columns;
}

} // namespace

std::size_t utf8_character(const char* text, std::size_t length, char32_t* point)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    static const unsigned char lead_bits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t size = length > 0 ? sequence_length(bytes[0], &low, &high) : 0;
    if (size == 0 || length < size || (size > 1 && (bytes[1] < low || bytes[1] > high)))
        return 0;
    for (std::size_t k = 2; k < size; k++)
        if (!is_continuation(bytes[k]))
            return 0;
    char32_t value = bytes[0] & lead_bits[size];
    for (std::size_t k = 1; k < size; k++)
        value = value << 6 | (bytes[k] & 0x3F);
    *point = value;
    return size;
}

int text_columns(const std::string& text)
{
    std::vector<Cluster> clusters = clusters_of(text);
    return columns_of(clusters, 0, clusters.size());
}

// The start takes the larger share of the room, as on the PC's screen. A wide
// character that does not fit leaves its column to the other side; where
// neither can use it, a blank after the mark keeps the columns beyond aligned.
std::string cut_in_middle(const std::string& text, int columns, const std::string& mark)
{
    std::vector<Cluster> clusters = clusters_of(text);
    if (columns_of(clusters, 0, clusters.size()) <= columns)
        return text;
    if (columns <= 0)
        return "";
    int room = columns - 1;
    int tail_room = room - std::min(columns / 2 + 1, room);
    int extension = extension_columns(text, clusters);
    if (extension > tail_room && extension <= room - room / 2)
        tail_room = extension;
    int head_room = room - tail_room;

    std::size_t head = 0;
    int head_columns = 0;
    for (; head < clusters.size() && head_columns + clusters[head].columns <= head_room; head++)
        head_columns += clusters[head].columns;
    std::size_t tail = clusters.size();
    int tail_columns = 0;
    for (; tail > head && tail_columns + clusters[tail - 1].columns <= room - head_columns; tail--)
        tail_columns += clusters[tail - 1].columns;
    for (; head < tail && head_columns + tail_columns + clusters[head].columns <= room; head++)
        head_columns += clusters[head].columns;

    std::string cut = text.substr(0, head < clusters.size() ? clusters[head].begin : text.size());
    cut += mark;
    cut.append((std::size_t)(room - head_columns - tail_columns), ' ');
    if (tail < clusters.size())
        cut += text.substr(clusters[tail].begin);
    return cut;
}
