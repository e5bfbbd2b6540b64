// The shared rules of display columns and cut names, over Windows' character
// widths: wide East Asian characters two columns, combining marks none. Wine's
// console gives a wide character one cell, so these are the only check of
// the widths Windows' console gives.
#include "display_columns.h"
#include "host.h"

#include "platform/list_name.h"

#include <gtest/gtest.h>

#include <cstring>

// The columns of single characters as the Windows console gives them; a
// control has none the console keeps to.
TEST(CharacterColumns, AsTheWindowsConsoleGivesThem)
{
    const struct {
        char32_t point;
        int columns;
    } cases[] = {
        { U'a', 1 },      { U'\u00DC', 1 },  // Ü
        { U'\u00E9', 1 },                    // é, precomposed
        { U'\u0301', 0 },                    // combining acute
        { U'\u05B0', 0 },                    // Hebrew point sheva
        { U'\u65E5', 2 },                    // 日
        { U'\u30D5', 2 },                    // フ
        { U'\uAC00', 2 },                    // 가
        { U'\uFF21', 2 },                    // fullwidth A
        { U'\uFF71', 1 },                    // halfwidth katakana a
        { U'\U00020000', 2 },                // an ideograph of plane 2
        { U'\U0001D11E', 1 },                // musical symbol G clef
        { 0x09, -1 },     { 0x1B, -1 },      { 0x7F, -1 },      { 0x85, -1 },
        { 0xD800, -1 },   { 0x110000, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(character_columns(c.point), c.columns) << std::hex << (unsigned long)c.point;
}

TEST(DisplayColumns, CountedAsTheConsoleShowsThem)
{
    const struct {
        const char* text;
        int columns;
    } cases[] = {
        { "notes.txt", 9 },
        { "\xC3\x9C" "ber.txt", 8 },                       // Über.txt
        { "\xE6\x97\xA5\xE6\x9C\xAC.txt", 8 },             // 日本.txt
        { "\xEA\xB0\x80", 2 },                             // 가
        { "\xEF\xBC\xA1", 2 },                             // fullwidth A
        { "\xEF\xBD\xB1", 1 },                             // halfwidth katakana a
        { "e\xCC\x81t\xC3\xA9", 3 },                       // e + combining acute, t, é
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_columns(c.text), c.columns) << c.text;
    EXPECT_TRUE(locale_is_utf8());
}

// A wide name is cut in the middle to its field in columns, never past it,
// with the ellipsis of a console that shows Unicode.
TEST(DisplayColumns, WideNamesCutToTheirField)
{
    DirEntry entry = {};
    std::strcpy(entry.name, "A~1.TXT");
    // 日本語のファイル名.txt: nine wide characters and ".txt", 22 columns
    std::strcpy(entry.host_name, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x95\xE3\x82\xA1"
                                 "\xE3\x82\xA4\xE3\x83\xAB\xE5\x90\x8D.txt");
    EXPECT_EQ(list_name_columns(&entry), 22);
    char shown[256];
    list_name_text(&entry, 13, shown, sizeof shown);
    EXPECT_EQ(text_columns(shown), 13) << shown;
    EXPECT_NE(std::strstr(shown, "\xE2\x80\xA6"), nullptr) << shown;
    EXPECT_NE(std::strstr(shown, ".txt"), nullptr) << shown;
}
