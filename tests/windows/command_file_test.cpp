// The command file: replaced whole beside its final name, in the code page
// cmd reads a batch file in, never over a read-only file or a directory.
#include "batch_code_page.h"
#include "scratch_directory.h"

#include "platform/command_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::uint64_t some_time = utc_ticks(2024, 5, 6, 7, 8, 10);

// 0 when the whole line was written and the file closed in place.
int write_command_file(const std::string& path, const char* line)
{
    int code = command_file_create(path.c_str());
    if (code != 0)
        return code;
    int written = command_file_write(line);
    int closed = command_file_close();
    return written != 0 ? written : closed;
}

} // namespace

// A line in the code page; a character the code page lacks is refused, never
// replaced by a near one.
TEST(BatchBytes, InTheCodePageOrRefused)
{
    const struct {
        const char* text;
        unsigned code_page;
        const char* bytes;             // null: refused
    } cases[] = {
        { "WP a.txt\r\n", 437, "WP a.txt\r\n" },
        { "type \"\xC3\x9C" "ber na\xC3\xAF" "ve.txt\"\r\n", 437, "type \"\x9A" "ber na\x8B" "ve.txt\"\r\n" },
        { "type \"\xC3\x9C" "ber.txt\"\r\n", 1252, "type \"\xDC" "ber.txt\"\r\n" },
        { "type \xE6\x97\xA5\xE6\x9C\xAC.txt\r\n", 65001, "type \xE6\x97\xA5\xE6\x9C\xAC.txt\r\n" },
        { "type \xE6\x97\xA5\xE6\x9C\xAC.txt\r\n", 437, nullptr },
        { "type \xC5\x81" "odz.txt\r\n", 437, nullptr },
        { "", 437, "" },
    };
    for (const auto& c : cases) {
        std::string bytes = "(kept)";
        bool done = batch_bytes(c.text, c.code_page, &bytes);
        EXPECT_EQ(done, c.bytes != nullptr) << c.text;
        EXPECT_EQ(bytes, c.bytes != nullptr ? c.bytes : "(kept)") << c.text;
    }
}

TEST(CommandFile, ReplacedWholeWithNothingLeftBeside)
{
    ScratchDirectory dir;
    dir.file("RECDIR$$.BAT", some_time, "WP old.txt\r\n");
    EXPECT_EQ(write_command_file(dir.path() + "RECDIR$$.BAT", "WP \"a b.txt\"\n"), 0);
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP \"a b.txt\"\r\n");
    EXPECT_EQ(dir.listing(), "RECDIR$$.BAT");
}

// Windows refuses to move over a read-only file, but not every host does:
// the attribute alone decides, and the file stays as it was.
TEST(CommandFile, ReadOnlyFileAndDirectoryAreRefused)
{
    ScratchDirectory dir;
    dir.file("RECDIR$$.BAT", some_time, "WP old.txt\r\n");
    dir.set_attributes("RECDIR$$.BAT", FILE_ATTRIBUTE_READONLY);
    EXPECT_NE(command_file_create((dir.path() + "RECDIR$$.BAT").c_str()), 0);
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP old.txt\r\n");

    dir.directory("OTHER.BAT");
    EXPECT_NE(command_file_create((dir.path() + "OTHER.BAT").c_str()), 0);
    EXPECT_EQ(dir.listing(), "OTHER.BAT RECDIR$$.BAT");
}

// A line that cannot be written in the code page is never half written:
// the earlier file stays and the temporary goes.
TEST(CommandFile, AnUnwritableLineLeavesTheEarlierFile)
{
    ScratchDirectory dir;
    dir.file("RECDIR$$.BAT", some_time, "WP old.txt\r\n");
    if (batch_code_page() == CP_UTF8)
        GTEST_SKIP() << "a UTF-8 code page writes every line";
    EXPECT_NE(write_command_file(dir.path() + "RECDIR$$.BAT", "WP \xE6\x97\xA5\xE6\x9C\xAC.txt\n"), 0);
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP old.txt\r\n");
    EXPECT_EQ(dir.listing(), "RECDIR$$.BAT");
}

TEST(CommandFile, MadeWhereNoneWas)
{
    ScratchDirectory dir;
    EXPECT_EQ(write_command_file(dir.path() + "RECDIR$$.BAT", "WP \n"), 0);
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP \r\n");
    EXPECT_NE(write_command_file(dir.path() + "missing\\RECDIR$$.BAT", "WP \n"), 0);
}
