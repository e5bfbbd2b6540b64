// Console text over any bytes: what reaches the terminal is valid UTF-8 with no
// control character left but the line feeds that end the text, and printable
// ASCII passes unchanged.
#include "console_text.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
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
