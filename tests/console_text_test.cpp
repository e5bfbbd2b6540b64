// What the console shows for a text: control bytes as '?', the program's glyphs drawn only where asked.
#include "console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string shown(const std::string& text, Glyphs glyphs = Glyphs::escaped)
{
    return console_display_text(text.data(), text.size(), glyphs);
}

// Printable ASCII and valid UTF-8 pass; every control byte, C1 control and
// byte of a broken UTF-8 sequence becomes one '?'.
TEST(ConsoleText, ControlBytesBecomeQuestionMarks)
{
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        { "WP notes.txt\n\n", "WP notes.txt\n\n" },
        { "x\033[?25l\033]0;PWNED\007", "x?[?25l?]0;PWNED?" },
        { std::string("a\0b", 3), "a?b" },
        { "a\rb\tc\bd\x7F", "a?b?c?d?" },
        { "line\nbreak\n", "line?break\n" },
        { "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80" },
        { "\xC2\x9B" "2J \xC2\x85 \xC2\xA0", "?2J ? \xC2\xA0" },
        { "\x9B" "2J", "?2J" },
        { "\xC3", "?" },
        { "\xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFF", "?? ??? ??? ???? ?" },
        { "\xE2\x82" "x", "??x" },
        { "\xDB\xDB\xDB \x10", "??? ?" },
        { "\n\n", "\n\n" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.text), c.shown) << c.text;
}

// The program's own drawing shows its code page 437 glyphs in the terminal's
// character set; everything else in it is escaped all the same.
TEST(ConsoleText, GlyphsAreDrawnOnlyWhenAsked)
{
    const std::string left = "\xDB\xDB\xDB \x10";
    const std::string right = "\x11 \xDB\xDB\xDB";
    EXPECT_EQ(shown(left, Glyphs::unicode), "\u2588\u2588\u2588 \u25BA");
    EXPECT_EQ(shown(right, Glyphs::unicode), "\u25C4 \u2588\u2588\u2588");
    EXPECT_EQ(shown(left, Glyphs::ascii), "### >");
    EXPECT_EQ(shown(right, Glyphs::ascii), "< ###");
    EXPECT_EQ(shown("\033\x12\xDB\x80", Glyphs::unicode), "??\u2588?");
}

// Whatever the bytes, nothing a terminal obeys is left: a sweep over every
// pair of bytes around a lead byte.
TEST(ConsoleText, NoControlByteSurvives)
{
    for (int first = 0; first < 256; first++) {
        for (int second = 0; second < 256; second++) {
            const char text[] = { (char)0xE2, (char)first, (char)second, 'x' };
            std::string out = console_display_text(text, sizeof text, Glyphs::escaped);
            for (size_t i = 0; i < out.size(); i++) {
                unsigned char byte = (unsigned char)out[i];
                ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << first << " " << second;
                if (byte == 0xC2 && i + 1 < out.size()) {
                    ASSERT_GT((unsigned char)out[i + 1], 0x9F) << first << " " << second;
                }
            }
        }
    }
}

}  // namespace
