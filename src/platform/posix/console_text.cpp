// The bytes the console shows for a text: control bytes made visible, the program's own glyphs drawn.
#include "console_text.h"

namespace {

struct Glyph {
    unsigned char code;  // code page 437
    const char* unicode;
    const char* ascii;
};

// The three codes are no continuation bytes (80h to BFh), so a glyph match never falls on the
// later bytes of a valid UTF-8 character.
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

bool is_continuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The length of the valid UTF-8 character at text[at], or 0. Overlong forms,
// surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_character_length(const unsigned char* text, std::size_t at, std::size_t length)
{
    unsigned char lead = text[at];
    std::size_t size = 0;
    // The usual range of the second byte; the leads E0, ED, F0 and F4 narrow it below. E0 80 80
    // would be overlong, ED A0 80 the surrogate U+D800, F4 90 80 80 the code point U+110000.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so that a character cut off by the end is not read past it: E2
    // 82 at the end leaves 2 bytes of 3 and gives 0.
    if (length - at < size || text[at + 1] < low || text[at + 1] > high)
        return 0;
    for (std::size_t k = 2; k < size; k++)
        if (!is_continuation(text[at + k]))
            return 0;
    return size;
}

// U+0080 to U+009F, which a UTF-8 terminal obeys as controls.
bool is_c1_control(const unsigned char* character)
{
    // Needs a character already found valid: its second byte is then at least 80h, and only the
    // upper bound is left to test.
    return character[0] == 0xC2 && character[1] <= 0x9F;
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
    // For "a\n\n" the body is 1 byte; the two line feeds skip the loop and are put back after it.
    std::size_t body = length - trailing_line_feeds(text, length);
    std::string shown;
    shown.reserve(length);
    std::size_t at = 0;
    while (at < body) {
        unsigned char byte = bytes[at];
        // Looked up before UTF-8 is tried: DBh, also a two-byte lead, is drawn as the block unless
        // glyphs are escaped.
        const Glyph* glyph = glyphs == Glyphs::escaped ? nullptr : glyph_of(byte);
        if (glyph != nullptr) {
            shown += glyphs == Glyphs::unicode ? glyph->unicode : glyph->ascii;
            at++;
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += (char)byte;
            at++;
        } else if (std::size_t size = utf8_character_length(bytes, at, body); size > 0) {
            if (is_c1_control(bytes + at))
                shown += '?';
            else
                shown.append(text + at, size);
            at += size;
        } else {
            shown += '?';
            at++;
        }
    }
    shown.append(length - body, '\n');
    return shown;
}
