// The path of the command line as cmd reads it: in double quotes where a
// name needs them, every '%' doubled in the batch file and left single for -D.
#include "platform/command_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

DirEntry entry_named(const char* host_name)
{
    DirEntry entry = {};
    std::strcpy(entry.name, "DOSNAME.TXT");
    std::strcpy(entry.host_name, host_name);
    return entry;
}

std::string path_for(const char* directory, const char* name, CommandTarget target, int width = 256)
{
    char text[256];
    std::strcpy(text, directory);
    DirEntry entry = name != nullptr ? entry_named(name) : DirEntry{};
    if (command_path(text, name != nullptr ? &entry : nullptr, target, width) != 0)
        return "(too long)";
    return text;
}

} // namespace

// The directory as typed (with '\' for '/'), then the long name; one pair of
// quotes around the whole, so that no program reads a quote after a backslash.
TEST(CommandPath, QuotedForCmd)
{
    const struct {
        const char* directory;
        const char* name;
        const char* batch_file;
        const char* at_once;
    } cases[] = {
        { "", "README.TXT", "README.TXT", "README.TXT" },
        { "", "CMakeLists.txt", "CMakeLists.txt", "CMakeLists.txt" },
        { "", "a b.txt", "\"a b.txt\"", "\"a b.txt\"" },
        { "", "50%off & more (v2).txt", "\"50%%off & more (v2).txt\"", "\"50%off & more (v2).txt\"" },
        { "", "100%.txt", "100%%.txt", "100%.txt" },
        { "", "x^y!z.txt", "\"x^y!z.txt\"", "\"x^y!z.txt\"" },
        { "", "\xC3\x9C" "ber.txt", "\xC3\x9C" "ber.txt", "\xC3\x9C" "ber.txt" },
        { "", "-rf", ".\\-rf", ".\\-rf" },
        { "docs/", "-rf", "docs\\-rf", "docs\\-rf" },
        { "docs/sub/", "a b.txt", "\"docs\\sub\\a b.txt\"", "\"docs\\sub\\a b.txt\"" },
        { "my dir\\", "a.txt", "\"my dir\\a.txt\"", "\"my dir\\a.txt\"" },
        { "C:\\DOCS\\", "README.TXT", "C:\\DOCS\\README.TXT", "C:\\DOCS\\README.TXT" },
        { "C:", "a b.txt", "\"C:a b.txt\"", "\"C:a b.txt\"" },
        { "50%\\", "x.txt", "50%%\\x.txt", "50%\\x.txt" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path_for(c.directory, c.name, TO_COMMAND_FILE), c.batch_file) << c.directory << c.name;
        EXPECT_EQ(path_for(c.directory, c.name, TO_INTERPRETER), c.at_once) << c.directory << c.name;
    }
}

// Each character that cmd's own help says needs quotes gets them.
TEST(CommandPath, CmdsSpecialCharactersAreQuoted)
{
    for (char special : std::string(" &()[]{}^=;!'+,`~")) {
        std::string name = std::string("a") + special + "b.txt";
        EXPECT_EQ(path_for("", name.c_str(), TO_INTERPRETER), "\"" + name + "\"") << special;
    }
}

// Without a chosen file the directory stands alone; in quotes, its last
// backslash is doubled, as "\"" would read as a quote.
TEST(CommandPath, DirectoryAlone)
{
    EXPECT_EQ(path_for("", nullptr, TO_COMMAND_FILE), "");
    EXPECT_EQ(path_for("docs/", nullptr, TO_COMMAND_FILE), "docs\\");
    EXPECT_EQ(path_for("my dir\\", nullptr, TO_COMMAND_FILE), "\"my dir\\\\\"");
    EXPECT_EQ(path_for("my dir\\", nullptr, TO_INTERPRETER), "\"my dir\\\\\"");
}

TEST(CommandPath, RefusesWhatDoesNotFit)
{
    EXPECT_EQ(path_for("", "ABC.TXT", TO_COMMAND_FILE, 8), "ABC.TXT");
    EXPECT_EQ(path_for("", "ABC.TXT", TO_COMMAND_FILE, 7), "(too long)");
    EXPECT_EQ(path_for("", "a b", TO_COMMAND_FILE, 6), "\"a b\"");
    EXPECT_EQ(path_for("", "a b", TO_COMMAND_FILE, 5), "(too long)");
    EXPECT_EQ(path_for("", "1%", TO_COMMAND_FILE, 4), "1%%");
    EXPECT_EQ(path_for("", "1%", TO_COMMAND_FILE, 3), "(too long)");

    char text[16] = "docs/";
    DirEntry entry = entry_named("ABC.TXT");
    EXPECT_NE(command_path(text, &entry, TO_COMMAND_FILE, 8), 0);
    EXPECT_STREQ(text, "docs/");
}
