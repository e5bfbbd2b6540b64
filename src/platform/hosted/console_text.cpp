// The bytes the console shows for a text: control bytes made visible, the program's own glyphs drawn.
#include "console_text.h"

#include "display_columns.h"

namespace {

struct Glyph {
    unsigned char code;  // code page 437
    const char* unicode;
    const char* ascii;
};

const Glyph glyphs_drawn[] = {
    {0xDB, "\u2588", "#"},
    {0x10, "\u25BA", ">"},
    {0x11, "\u25C4", "<"},
};

const Glyph* glyph_of(unsigned char byte)
{
    for (const Glyph& glyph : glyphs_drawn)
        if (glyph.code == byte)
            return &glyph;
    return nullptr;
}

struct Range {
    char32_t first;
    char32_t last;
};

// The format characters that take no column: drawn as nothing, they reorder
// the text around them (the bidirectional marks, embeddings, overrides and
// isolates: "photo" RLO "gpj.exe" reads "photoexe.jpg"), or hide in a name
// that looks like another (zero width space, word joiner, byte order mark).
const Range hidden_formats[] = {
    {0x061C, 0x061C},    // Arabic letter mark
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero width space, the joiners, the left-to-right and right-to-left marks
    {0x202A, 0x202E},    // the embeddings, the pop and the overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, the isolates, deprecated format controls
    {0xFEFF, 0xFEFF},    // byte order mark
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical beam and slur controls
    {0xE0001, 0xE007F},  // the language tag and the tag characters
};

bool in_ranges(char32_t point, const Range* ranges, std::size_t count)
{
    for (std::size_t k = 0; k < count; k++)
        if (point >= ranges[k].first && point <= ranges[k].last)
            return true;
    return false;
}

bool is_hidden_format(char32_t point)
{
    return in_ranges(point, hidden_formats, sizeof hidden_formats / sizeof hidden_formats[0]);
}

bool is_joiner(char32_t point)
{
    return point == 0x200C || point == 0x200D;
}

bool is_tag(char32_t point)
{
    return point >= 0xE0020 && point <= 0xE007F;
}

// A character beyond ASCII that the terminal draws as it is: no control (C1,
// the line and paragraph separators), none the locale does not know (a
// terminal may give it one column, two or none) and no hidden format.
bool is_drawn(char32_t point)
{
    return point >= 0x80 && character_columns(point) >= 0 && !is_hidden_format(point);
}

// What the character before the one at hand was, as far as a joiner or a tag
// may lean on it.
enum class Before {
    other,   // nothing, ASCII, or a '?'
    drawn,   // a character beyond ASCII that is drawn
    wide,    // a drawn one of two columns: an emoji may start a tag sequence
    tag,     // a tag character kept
};

// The joiners shape a script or join emoji only between two characters that
// are drawn; the tag characters follow an emoji (a flag's subdivision). Kept
// there, they are hidden anywhere else.
bool keeps_format(char32_t point, Before before, const char* next, std::size_t left)
{
    if (is_tag(point))
        return before == Before::wide || before == Before::tag;
    if (!is_joiner(point) || before == Before::other)
        return false;
    char32_t after = 0;
    return utf8_character(next, left, &after) > 0 && is_drawn(after);
}

Before kind_of(char32_t point)
{
    if (is_tag(point))
        return Before::tag;
    return character_columns(point) == 2 ? Before::wide : Before::drawn;
}

std::size_t trailing_line_feeds(const char* text, std::size_t length)
{
    std::size_t count = 0;
    while (count < length && text[length - 1 - count] == '\n')
        count++;
    return count;
}

}

std::string console_display_text(const char* text, std::size_t length, Glyphs glyphs)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t body = length - trailing_line_feeds(text, length);
    std::string shown;
    shown.reserve(length);
    Before before = Before::other;
    std::size_t at = 0;
    while (at < body) {
        unsigned char byte = bytes[at];
        const Glyph* glyph = glyphs == Glyphs::escaped ? nullptr : glyph_of(byte);
        char32_t point = 0;
        std::size_t size = 0;
        if (glyph != nullptr) {
            shown += glyphs == Glyphs::unicode ? glyph->unicode : glyph->ascii;
            before = Before::other;
            size = 1;
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += (char)byte;
            before = Before::other;
            size = 1;
        } else if (size = utf8_character(text + at, body - at, &point); size > 1 &&
                   (is_drawn(point) || keeps_format(point, before, text + at + size, body - at - size))) {
            shown.append(text + at, size);
            before = kind_of(point);
        } else {
            shown += '?';
            before = Before::other;
            size = size > 1 ? size : 1;
        }
        at += size;
    }
    shown.append(length - body, '\n');
    return shown;
}
