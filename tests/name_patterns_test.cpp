// The name comparisons: wildcard, in order, without vowels, sounds alike, and Soundex codes.
#include "selection/name_patterns.h"

#include <gtest/gtest.h>

#include <string>

struct MatchCase {
    const char* name;
    const char* pattern;
    int expected;  // 0 match, 1 no match
};

static void expect_cases(int (*match)(const char*, const char*), const MatchCase* cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        int result = match(cases[i].name, cases[i].pattern) == 0 ? 0 : 1;
        EXPECT_EQ(result, cases[i].expected) << cases[i].name << " against " << cases[i].pattern;
    }
}

// '?' takes one character or none at the end of a part, '*' the rest of a part;
// '.' parts name from extension in both texts, and bytes compare exactly.
TEST(MatchWildcard, DosRules)
{
    const MatchCase cases[] = {
        { "ABC", "*", 0 },
        { "ABC.TXT", "*", 1 },
        { "ABC", "*.", 0 },
        { "ABC.TXT", "*.TXT", 0 },
        { "ABC", "ABC.*", 1 },
        { "ABC", "A*.*", 0 },
        { "ABC.TXT", "A*TXT", 0 },
        { "ABC.TXT", "A*B.TXT", 1 },
        { "ABC", "ABC?", 0 },
        { "ABC", "ABC.", 1 },
        { "A.TXT", "A?.TXT", 0 },
        { "ABC.TXT", "A?.TXT", 1 },
        { "WP", "*.EXE", 1 },
        { "ABC.TXT", "abc.txt", 1 },
        { "WP", "*.*", 0 },
        { "WP.EXE", "*.EXE", 0 },
        { "WP.EX", "*.EXE", 1 },
        { "WP.EXE", "*.EX", 1 },
        { "WP.EX", "*.EX?", 0 },
        { "WP.EXE", "??.???", 0 },
        { "WP.EXE", "?.EXE", 1 },
        { "", "*", 0 },
        { "", "", 0 },
        { "A", "", 1 },
    };
    expect_cases(match_wildcard, cases, std::size(cases));
}

// The characters after '!' occur in the name in order; each '*', '?' or '.'
// takes exactly one name position, and only thirteen positions count.
TEST(MatchInOrder, CharactersInOrder)
{
    const MatchCase cases[] = {
        { "WORDPROC.EXE", "!WP", 0 },
        { "WORDPROC.EXE", "!wp", 1 },
        { "MEMO.TXT", "!MT", 0 },
        { "MEMO.TXT", "!TM", 1 },
        { "MEMO.TXT", "!", 0 },
        { "X", "!", 0 },
        { "ABC", "!A?C", 0 },
        { "AXYC", "!A?C", 0 },
        { "AC", "!A?C", 1 },
        { "WP.EXE", "!.EXE", 0 },
        { "ABCD.TXT", "!ABC.TXT*", 0 },
        { "ABCDEFGH.TXT", "!ABC.TXT*", 1 },
        { "ABCDEFGH.TXT", "!ABCDEFGH.TXT", 0 },
        { "ABCDEFGH.TXT", "!ABCDEFGH.TXT?", 1 },
        { "ABC.TXT", "!ABC.TXT?", 0 },
        { "ABC", "!ABCD", 1 },
    };
    expect_cases(match_in_order, cases, std::size(cases));
}

// Name and pattern compared without their vowels, case folded; a name of
// vowels only, without extension, is a candidate for every pattern.
TEST(MatchWithoutVowels, SkeletonsCompared)
{
    const MatchCase cases[] = {
        { "MEMO.TXT", ";MEMO.TXT", 0 },
        { "MEMO.TXT", ";mima.t*", 0 },
        { "MEMO.TXT", ";MEMO", 1 },
        { "MEMO", ";MEMO", 0 },
        { "MAMA", ";MEMO", 0 },
        { "MEMO.TXT", ";MEMO.*", 0 },
        { "MEMO", ";MEMO.*", 1 },
        { "IDEA.DOC", ";ID.DC", 0 },
        { "A.TXT", ";.TXT", 0 },
        { "MEMO.TXT", ";.TXT", 0 },
        { "DATA.E", ";DATA.E", 0 },
        { "IOU", ";XYZ", 0 },
        { "EAU", ";", 0 },
        { "IOU.TXT", ";XYZ", 1 },
        { "IOU.TXT", ";.TXT", 0 },
        { "MEMO.TXT", ";", 0 },
        { "WP.EXE", ";AEIOU", 0 },
        { "SKY", ";SKY", 0 },
        { "SK", ";SKY", 1 },
    };
    expect_cases(match_without_vowels, cases, std::size(cases));
}

// Only the twelve characters after the ';' enter the pattern's skeleton.
TEST(MatchWithoutVowels, PatternCutAfterTwelveCharacters)
{
    EXPECT_EQ(match_without_vowels("BCDFGHJKLMNP", ";BCDFGHJKLMNPQ"), 0);
    EXPECT_NE(match_without_vowels("BCDFGHJKLMNP", ";BCDFGHJKLMNQ"), 0);
}

// A host's name at the length of all its positions, a dot at each end, keeps
// every character in its skeleton and a '*' at each end of it.
TEST(MatchWithoutVowels, LongestHostNamesKeepEveryPosition)
{
    std::string dotted = "." + std::string(HOST_NAME_POSITIONS - 2, 'B') + ".";
    EXPECT_EQ(match_without_vowels(dotted.c_str(), ";", HOST_NAME), 0);
    EXPECT_EQ(match_without_vowels(dotted.c_str(), ";.B*.", HOST_NAME), 0);
    EXPECT_NE(match_without_vowels(dotted.c_str(), ";.C*.", HOST_NAME), 0);
    std::string full(HOST_NAME_POSITIONS - 1, 'B');
    EXPECT_EQ(match_without_vowels(full.c_str(), (";" + full).c_str(), HOST_NAME), 0);
    EXPECT_NE(match_without_vowels(full.c_str(), (";" + full.substr(1) + "C").c_str(), HOST_NAME), 0);
}

// The extension by wildcard, exactly; the stem by its Soundex code, case folded.
TEST(MatchSoundsAlike, SoundexOfTheStem)
{
    const MatchCase cases[] = {
        { "SMITH.DOC", "~SMYTHE", 0 },
        { "SMITH.DOC", "~smyth", 0 },
        { "SMITH.DOC", "~SMYTHE.TXT", 1 },
        { "SMITH.TXT", "~smith.txt", 1 },
        { "JONSON.DOC", "~JOHNSON.D?C", 0 },
        { "SMITH.TXT", "~.TXT", 1 },
        { "SMITH.TXT", "~SMITH", 0 },
        { "SMYTHE.DOC", "~SMITH", 0 },
        { "SMITH.TXT", "~SM~ITH", 0 },
        { "SMITH.TXT", "~SMITH.", 0 },
        { "JONES.TXT", "~SMITH", 1 },
    };
    expect_cases(match_sounds_alike, cases, std::size(cases));
}

// The prefix character chooses the comparison; no prefix is the wildcard match.
TEST(MatchSpecial, PrefixChoosesTheComparison)
{
    const MatchCase cases[] = {
        { "WORDPROC.EXE", "!WP", 0 },
        { "WORDPROC.EXE", "!WZ", 1 },
        { "MEMO", ";MAMA", 0 },
        { "MEMO", ";MIX", 1 },
        { "SMITH.DOC", "~SMYTHE", 0 },
        { "SMITH.DOC", "~JONES", 1 },
        { "ABC.TXT", "*.TXT", 0 },
        { "ABC.TXT", "*.DOC", 1 },
    };
    expect_cases(match_special, cases, std::size(cases));
}

// A host's name is matched at its own length, ASCII letters without regard to
// case, parted at its last '.' as the pattern is; the rest of the DOS rules hold.
TEST(MatchWildcard, HostNames)
{
    const MatchCase cases[] = {
        { "CMakeLists.txt", "cmakelists.TXT", 0 },
        { "CMakeLists.txt", "CMake*.*", 0 },
        { "CMakeLists.txt", "*.txt", 0 },
        { "CMakeLists.txt", "CMake*", 1 },
        { "meeting-notes.md", "meeting-notes.md", 0 },
        { "meeting-notes.md", "*.MD", 0 },
        { "meeting-notes.md", "meeting?notes.m?", 0 },
        { "archive.tar.gz", "*.gz", 0 },
        { "archive.tar.gz", "archive.tar.*", 0 },
        { "archive.tar.gz", "archive.*", 1 },
        { "archive.tar.gz", "*.tar", 1 },
        { "Makefile", "make*", 0 },
        { "Makefile", "*.", 0 },
        { "Makefile", "Makefile.*", 1 },
        { "a-very-long-name-beyond-eight.markdown", "a-very-long-name-beyond-eight.markdown", 0 },
        { "a-very-long-name-beyond-eight.markdown", "*.markdown", 0 },
        { "a-very-long-name-beyond-eight.markdown", "*.mark", 1 },
        { "\xC3\x9C" "ber.md", "\xC3\x9C*.md", 0 },
        { "\xC3\x9C" "ber.md", "\xC3\xBC*.md", 1 },
        { "x.EXE", "*.exe", 0 },
    };
    expect_cases([](const char* n, const char* p) { return match_wildcard(n, p, HOST_NAME); }, cases,
                 std::size(cases));
}

// The loose matches read a host's name whole, fold its ASCII letters and part
// it at its last '.'; a DOS name's limits do not apply to it.
TEST(MatchSpecial, HostNames)
{
    const MatchCase cases[] = {
        { "meeting-notes.md", "!mtn", 0 },
        { "meeting-notes.md", "!MTN", 0 },
        { "meeting-notes.md", "!dm", 1 },
        { "a-long-name-of-files.txt", "!txt", 0 },
        { "a-long-name-of-files.txt", "!files.txt?", 0 },
        { "meeting-notes.md", ";mtng-nts.md", 0 },
        { "meeting-notes.md", ";meeting*.md", 0 },
        { "meeting-notes.md", ";meeting", 1 },
        { "archive.tar.gz", ";rchv.tr.*", 0 },
        { "smith-letters.txt", "~smyth.TXT", 0 },
        { "smith-letters.txt", "~smyth.doc", 1 },
        { "report.tar.gz", "~rprt.gz", 0 },
    };
    expect_cases([](const char* n, const char* p) { return match_special(n, p, HOST_NAME); }, cases,
                 std::size(cases));
}

// The first character upper-cased, then three digits; a digit equal to the one
// before is dropped, a '0' letter parts two equal digits, a non-letter ends it.
TEST(SoundexCode, Codes)
{
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        { "SMITH", "S530" },   { "SMYTHE", "S530" },     { "smyth", "S530" },
        { "ASHCRAFT", "A226" }, { "PFISTER", "P236" },   { "TYMCZAK", "T522" },
        { "JOHNSON", "J525" },  { "JONSON.DOC", "J525" }, { "LEE", "L000" },
        { "TOTO", "T300" },     { "WP51.EXE", "W100" },   { "1ABC", "1120" },
        { "", "" },             { "A", "A000" },          { "BCDLMR", "B234" },
    };
    for (const auto& c : cases) {
        char code[5] = "????";
        EXPECT_STREQ(soundex_code(code, c.text), c.code) << c.text;
    }
}

// Letters give their digit whatever their case; anything else the zero byte.
// Letters of the upper half never reach outside the table.
TEST(SoundexDigit, LettersOnly)
{
    EXPECT_EQ(soundex_digit('B'), '1');
    EXPECT_EQ(soundex_digit('r'), '6');
    EXPECT_EQ(soundex_digit('A'), '0');
    EXPECT_EQ(soundex_digit('.'), '\0');
    EXPECT_EQ(soundex_digit('5'), '\0');
    EXPECT_EQ(soundex_digit('\0'), '\0');
    for (int c = 0x80; c <= 0xFF; c++) {
        char digit = soundex_digit((unsigned char)c);
        if (is_letter((unsigned char)c))
            EXPECT_TRUE(digit >= '0' && digit <= '6') << c;
        else
            EXPECT_EQ(digit, '\0') << c;
    }
}

// The class table: which bytes are letters, lower-case, white space.
TEST(CharClass, TestsAndUpperCase)
{
    EXPECT_TRUE(is_letter('A') && is_letter('z') && is_letter(0xC1) && is_letter(0xFA));
    EXPECT_FALSE(is_letter('@') || is_letter('[') || is_letter('`') || is_letter('{') || is_letter(0xDB));
    EXPECT_TRUE(is_lower_letter('a') && is_lower_letter(0xE1));
    EXPECT_FALSE(is_lower_letter('A') || is_lower_letter('0'));
    for (unsigned char c : { '\t', '\n', '\v', '\f', '\r', ' ' })
        EXPECT_TRUE(is_white_space(c)) << int(c);
    EXPECT_FALSE(is_white_space('\b') || is_white_space(0x0E) || is_white_space('_'));
    EXPECT_EQ(upper_case('q'), 'Q');
    EXPECT_EQ(upper_case('Q'), 'Q');
    EXPECT_EQ(upper_case('{'), '{');
    EXPECT_EQ(upper_case(0xE1), 0xC1);
}
