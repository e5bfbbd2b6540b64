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

// Characters beyond ASCII that a terminal does not draw as they stand become
// '?' too: the line and paragraph separators, the bidirectional controls (a
// right-to-left override makes "photo\u202Egpj.exe" read "photoexe.jpg"),
// the invisible format characters, and code points the character table does
// not know, whose width each terminal guesses its own way. A joiner stays
// between two drawn characters (emoji, Indic and Arabic scripts), the tag
// characters after an emoji; variation selectors and combining marks always.
TEST(ConsoleText, InvisibleAndUnknownCharactersBecomeQuestionMarks)
{
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        { "photo\u202Egpj.exe", "photo?gpj.exe" },
        { "a\u2028b\u2029c", "a?b?c" },
        { "\u202A\u202B\u202C\u202D x \u2066\u2067\u2068\u2069", "???? x ????" },
        { "\u200Eleft\u200F \u061C", "?left? ?" },
        { "\uFEFFreport.txt", "?report.txt" },
        { "re\u200Bport\u2060.txt", "re?port?.txt" },
        { "x\u206Ay \uFFF9z", "x?y ?z" },
        // Unassigned: in the Greek block, a plane without characters, a noncharacter.
        { "\u0378 \U00050000 \uFFFF.txt", "? ? ?.txt" },
        // Joiners between drawn characters, and not elsewhere.
        { "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F468\u200D\U0001F469\u200D\U0001F467" },
        { "\u2764\uFE0F\u200D\U0001F525", "\u2764\uFE0F\u200D\U0001F525" },
        { "\u0915\u094D\u200D\u0937", "\u0915\u094D\u200D\u0937" },
        { "\u0645\u06CC\u200C\u062E", "\u0645\u06CC\u200C\u062E" },
        { "a\u200Db \U0001F468\u200D.txt \u200D\U0001F469 \u00E9\u200D\u200D\u00E9",
          "a?b \U0001F468?.txt ?\U0001F469 \u00E9??\u00E9" },
        // A flag's subdivision: tags after the black flag, not after a letter.
        { "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
          "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F" },
        { "a\U000E0067\U000E007F \U000E0001", "a?? ?" },
        // Variation selectors, keycaps, skin tones and combining marks stay.
        { "1\uFE0F\u20E3 \u2764\uFE0F \U0001F44D\U0001F3FD cafe\u0301", "1\uFE0F\u20E3 \u2764\uFE0F \U0001F44D\U0001F3FD cafe\u0301" },
        // Visible format characters and letters that look blank are drawn.
        { "soft\u00ADhyphen \u0600\u0661 \u3164", "soft\u00ADhyphen \u0600\u0661 \u3164" },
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
