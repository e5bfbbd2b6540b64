// Console text over any bytes: what reaches the terminal is valid UTF-8 with no
// control character left but the line feeds that end the text, nothing whose
// width the character table does not know, no control of the text's direction
// and no line or paragraph separator; printable ASCII passes unchanged.
#include "console_text.h"
#include "fuzz_check.h"

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

namespace {

// The length of the valid UTF-8 character at text, or 0 when none starts there.
std::size_t utf8_length(const unsigned char* text, std::size_t left)
{
    unsigned char lead = text[0];
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || length > left)
        return 0;
    for (std::size_t i = 1; i < length; i++)
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    unsigned second = text[length > 1 ? 1 : 0];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// The code point of the valid UTF-8 character of length bytes at text.
char32_t code_point(const unsigned char* text, std::size_t length)
{
    static const unsigned char lead_bits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    char32_t point = text[0] & lead_bits[length];
    for (std::size_t i = 1; i < length; i++)
        point = point << 6 | (text[i] & 0x3F);
    return point;
}

bool reorders_or_breaks(char32_t point)
{
    return point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x2028 && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

int known_width(char32_t point)
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    locale_t previous = uselocale(locale);
    int width = wcwidth((wchar_t)point);
    uselocale(previous);
    return width;
}

void check_shown(const std::string& shown)
{
    const unsigned char* bytes = (const unsigned char*)shown.data();
    std::size_t end = shown.size();
    while (end > 0 && bytes[end - 1] == '\n')
        end--;
    for (std::size_t at = 0; at < end;) {
        std::size_t length = utf8_length(bytes + at, end - at);
        FUZZ_CHECK(length != 0);
        FUZZ_CHECK(!(length == 1 && (bytes[at] < 0x20 || bytes[at] == 0x7F)));
        FUZZ_CHECK(!(length == 2 && bytes[at] == 0xC2 && bytes[at + 1] < 0xA0));
        char32_t point = code_point(bytes + at, length);
        FUZZ_CHECK(known_width(point) >= 0);
        FUZZ_CHECK(!reorders_or_breaks(point));
        at += length;
    }
}

bool printable_ascii(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; i++)
        if (data[i] < 0x20 || data[i] >= 0x7F)
            return false;
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = (const char*)data;
    for (Glyphs glyphs : { Glyphs::escaped, Glyphs::unicode, Glyphs::ascii }) {
        std::string shown = console_display_text(text, size, glyphs);
        check_shown(shown);
        if (printable_ascii(data, size) && glyphs == Glyphs::escaped)
            FUZZ_CHECK(shown == std::string(text, size));
    }
    return 0;
}
