// DOS short names for host names: the plain 8.3 form and the numbered aliases.
#include "short_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string shown(PackedName name)
{
    if (name == 0)
        return "(none)";
    char text[SHORT_NAME_WIDTH];
    unpack_short_name(name, text);
    return text;
}

// The DOS names of one directory whose host names are given in byte order.
std::vector<std::string> dos_names(const std::vector<std::string>& host_names)
{
    std::vector<const char*> names;
    for (const std::string& name : host_names)
        names.push_back(name.c_str());
    std::vector<PackedName> packed(names.size());
    assign_short_names(names.data(), names.size(), packed.data());
    std::vector<std::string> result;
    for (PackedName name : packed)
        result.push_back(shown(name));
    return result;
}

std::string dos_name(const std::string& host_name) { return dos_names({ host_name })[0]; }

} // namespace

// A host name that, upper-cased, is a valid 8.3 name is that name.
TEST(PlainShortName, ValidNamesAreUpperCased)
{
    const char* const cases[][2] = {
        { "readme.txt", "README.TXT" },
        { "A", "A" },
        { "ABCDEFGH.XYZ", "ABCDEFGH.XYZ" },
        { "x'y", "X'Y" },
        { "!#$%&'()", "!#$%&'()" },
        { "-@^_`{}~.a1", "-@^_`{}~.A1" },
        { "MAKE~1.TXT", "MAKE~1.TXT" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(plain_short_name(c[0])), c[1]) << c[0];
}

// Too long, an empty part, a second dot, a blank, a character DOS refuses or a
// byte from 80h: no plain name.
TEST(PlainShortName, OtherNamesHaveNone)
{
    const char* const cases[] = {
        "ABCDEFGHI", "A.ABCD", ".profile", "name.", "a.b.c", "a b", "a+b", "a,b", "a;b", "a=b",
        "a[b]", "caf\xc3\xa9", "",
    };
    for (const char* name : cases)
        EXPECT_EQ(plain_short_name(name), 0u) << name;
}

// An alias: upper case, blanks and all but the last '.' dropped, refused
// characters as '_', six characters of the base, "~N", three of the extension.
TEST(AliasShortName, IsBuiltFromTheHostName)
{
    const char* const cases[][2] = {
        { "CMakeLists.txt", "CMAKEL~1.TXT" },
        { "a b.txt", "AB~1.TXT" },
        { "meeting-notes.md", "MEETIN~1.MD" },
        { "Makefile.linux", "MAKEFI~1.LIN" },
        { "archive.tar.gz", "ARCHIV~1.GZ" },
        { "v1.2.3", "V12~1.3" },
        { "a+b=c.txt", "A_B_C~1.TXT" },
        { "caf\xc3\xa9.txt", "CAF__~1.TXT" },
        { "LongNameWithoutDot", "LONGNA~1" },
        { "name.", "NAME~1" },
        { "x.a b c", "X~1.ABC" },
        { "ABCDEFGHI", "ABCDEF~1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_name(c[0]), c[1]) << c[0];
}

// Aliases of one base are numbered in the directory's order, each with the
// first number not taken.
TEST(AliasNumbering, CountsUpInDirectoryOrder)
{
    EXPECT_EQ(dos_names({ "report 1.doc", "report 2.doc", "report 3.doc" }),
              (std::vector<std::string>{ "REPORT~1.DOC", "REPORT~2.DOC", "REPORT~3.DOC" }));
    // Different extensions do not share numbers.
    EXPECT_EQ(dos_names({ "notes one.md", "notes one.txt" }),
              (std::vector<std::string>{ "NOTESO~1.MD", "NOTESO~1.TXT" }));
}

TEST(AliasNumbering, SkipsNumbersThatRealNamesHold)
{
    // The real name stands later in byte order and still keeps its name.
    EXPECT_EQ(dos_names({ "CMakeLists.txt", "cmakel~1.txt" }),
              (std::vector<std::string>{ "CMAKEL~2.TXT", "CMAKEL~1.TXT" }));
    EXPECT_EQ(dos_names({ "CMAKEL~1.TXT", "CMAKEL~3.TXT", "CMakeLists.txt", "CMakeLists.txt.old.txt" }),
              (std::vector<std::string>{ "CMAKEL~1.TXT", "CMAKEL~3.TXT", "CMAKEL~2.TXT", "CMAKEL~4.TXT" }));
}

// From ~10 on the base gives up characters so that the name stays at 8.
TEST(AliasNumbering, ShortensTheBaseFromTen)
{
    std::vector<std::string> hosts;
    for (int i = 0; i < 12; i++)
        hosts.push_back("meeting-notes-" + std::to_string(100 + i) + ".md");
    std::vector<std::string> names = dos_names(hosts);
    EXPECT_EQ(names[0], "MEETIN~1.MD");
    EXPECT_EQ(names[8], "MEETIN~9.MD");
    EXPECT_EQ(names[9], "MEETI~10.MD");
    EXPECT_EQ(names[11], "MEETI~12.MD");
}

TEST(AliasNumbering, ShortenedAliasesAvoidOtherBases)
{
    // Ten names whose base is "CMAKE" reach CMAKE~10; the tenth of the
    // "CMAKEL" family would shorten to the same name and takes ~11.
    std::vector<std::string> hosts;
    for (int i = 0; i < 10; i++)
        hosts.push_back("cmake" + std::string((std::size_t)(10 - i), ' ') + ".txt");
    for (int i = 0; i < 10; i++)
        hosts.push_back("cmakelists-" + std::to_string(i) + ".txt");
    std::vector<std::string> names = dos_names(hosts);
    EXPECT_EQ(names[9], "CMAKE~10.TXT");
    EXPECT_EQ(names[10], "CMAKEL~1.TXT");
    EXPECT_EQ(names[19], "CMAKE~11.TXT");

    // A real name of the shortened form is skipped as well.
    EXPECT_EQ(dos_names({ "ABCDE~10.TXT", "abcdefgh 1.txt", "abcdefgh 2.txt", "abcdefgh 3.txt", "abcdefgh 4.txt",
                          "abcdefgh 5.txt", "abcdefgh 6.txt", "abcdefgh 7.txt", "abcdefgh 8.txt", "abcdefgh 9.txt",
                          "abcdefgh 10.txt" })
                  .back(),
              "ABCDE~11.TXT");
}

// Names that differ only in case: the first in byte order keeps the plain name.
TEST(AliasNumbering, CaseOnlyClashesGetAliases)
{
    EXPECT_EQ(dos_names({ "README.TXT", "ReadMe.txt", "readme.txt" }),
              (std::vector<std::string>{ "README.TXT", "README~1.TXT", "README~2.TXT" }));
    EXPECT_EQ(dos_names({ "Makefile", "makefile" }), (std::vector<std::string>{ "MAKEFILE", "MAKEFI~1" }));
}

// Names whose first characters are the last of DOS's set use the whole range
// of a packed name and still count as the names they are.
TEST(AliasNumbering, NamesOfHighCharactersKeepTheirForm)
{
    EXPECT_EQ(dos_names({ "~$report.docx", "~_SETUP.EXE", "~{x}.doc", "~~~~~", "~~~~~~~~.~~~", "~~~~~~~~~" }),
              (std::vector<std::string>{ "~$REPO~1.DOC", "~_SETUP.EXE", "~{X}.DOC", "~~~~~", "~~~~~~~~.~~~",
                                         "~~~~~~~1" }));
    // A name of blanks alone has an empty base: its aliases still count up.
    EXPECT_EQ(dos_names({ " ", "  ", "a" }), (std::vector<std::string>{ "~1", "~2", "A" }));
}

TEST(ShortNameFields, AreBlankFilled)
{
    char fields[12] = {};
    unpack_short_fields(plain_short_name("ab.c"), fields);
    EXPECT_STREQ(fields, "AB      C  ");
    unpack_short_fields(plain_short_name("ABCDEFGH.XYZ"), fields);
    EXPECT_STREQ(fields, "ABCDEFGHXYZ");
}
