// The lettered list: its exact lines, their order, and the row it reports.
#include "recording_bios.h"

#include "presentation/file_list.h"
#include "presentation/list_layout.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

unsigned short dos_date(int year, int month, int day)
{
    return (unsigned short)(((year - 1980) << 9) | (month << 5) | day);
}

unsigned short dos_time(int hours, int minutes)
{
    return (unsigned short)((hours << 11) | (minutes << 5));
}

DirEntry entry(const char* name, unsigned short date, unsigned short time, long size, unsigned short attribute)
{
    DirEntry e{};
    e.attribute = attribute;
    e.date = date;
    e.time = time;
    e.size = size;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    return e;
}

class FileList : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_bios();
        bios().place_cursor(5, 0);
    }
    RecencyList list{};

    void add(const DirEntry& e) { list.entries[list.count++] = e; }
};

TEST_F(FileList, OneLineExactly)
{
    add(entry("MEMO.TXT", dos_date(1988, 3, 15), dos_time(14, 5), 1234, 0x20));
    EXPECT_EQ(print_file_list(&list, list.count), 5);
    EXPECT_EQ(bios().output, "      A --  MEMO.TXT       Tue  15MAR88   2:05p     1234  No Backup\n");
    // Columns 68 on stay free for the right select indicator.
    EXPECT_EQ(bios().output.size(), 67u + 1);
}

// A clear archive bit leaves two blanks after the size; a twelve-character
// name leaves one blank before the two separating ones.
TEST_F(FileList, LineVariants)
{
    const struct {
        DirEntry e;
        const char* line;
    } cases[] = {
        { entry("ABCDEFGH.TXT", dos_date(1999, 12, 31), dos_time(0, 0), 0, 0x01),
          "      A --  ABCDEFGH.TXT   Fri  31DEC99  12:00a        0  \n" },
        { entry("BIG.DAT", dos_date(2026, 12, 22), dos_time(23, 59), 123456789, 0x20),
          "      A --  BIG.DAT        Tue  22DEC26  11:59p 123456789  No Backup\n" },
        { entry("NEW.DOC", dos_date(2000, 1, 1), dos_time(12, 30), 99999999, 0x21),
          "      A --  NEW.DOC        Sat   1JAN00  12:30p 99999999  No Backup\n" },
        { entry("ODD", dos_date(1990, 13, 5), dos_time(9, 7), 5, 0),
          "      A --  ODD            Sat            9:07a        5  \n" },
    };
    for (const auto& c : cases) {
        reset_bios();
        bios().place_cursor(5, 0);
        RecencyList one{};
        one.entries[0] = c.e;
        one.count = 1;
        print_file_list(&one, 1);
        EXPECT_EQ(bios().output, c.line);
    }
}

// Index 0 is the newest and stands at the bottom; A is the oldest. The row of
// line A is the cursor's row before the list was printed.
TEST_F(FileList, OldestOnTopAsA)
{
    add(entry("NEWEST", dos_date(1990, 1, 3), 0, 3, 0));
    add(entry("MIDDLE", dos_date(1990, 1, 2), 0, 2, 0));
    add(entry("OLDEST", dos_date(1990, 1, 1), 0, 1, 0));
    bios().place_cursor(9, 0);
    EXPECT_EQ(print_file_list(&list, list.count), 9);
    EXPECT_EQ(bios().text_at(9, 0, 18), "      A --  OLDEST");
    EXPECT_EQ(bios().text_at(10, 0, 18), "      B --  MIDDLE");
    EXPECT_EQ(bios().text_at(11, 0, 18), "      C --  NEWEST");
    EXPECT_EQ(bios().row, 12);
}

// Narrower than the line, the screen takes the right indicator first, then
// "No Backup", the weekday, the sizes' full digits and the time, until the
// name has 12 columns; a size that its line has no room for is shown short,
// never cut.
TEST_F(FileList, NarrowScreensKeepEveryNumberWhole)
{
    const struct {
        int columns;
        long size;
        const char* line;
    } cases[] = {
        { 80, 123456789, "      A --  BIG.DAT        Tue  22DEC26  11:59p 123456789  No Backup" },
        { 80, 1234567890, "      A --  BIG.DAT        Tue  22DEC26  11:59p 1234567890  No Backup" },
        { 72, 123456789, "      A --  BIG.DAT       Tue  22DEC26  11:59p 123456789  No Backup" },
        { 66, 12345678, "      A --  BIG.DAT       Tue  22DEC26  11:59p 12345678  No Backup" },
        { 66, 123456789, "      A --  BIG.DAT       Tue  22DEC26  11:59p     118M  No Backup" },
        { 60, 1234567890, "      A --  BIG.DAT        Tue  22DEC26  11:59p 1234567890" },
        { 50, 12345678, "      A --  BIG.DAT       22DEC26  11:59p 12345678" },
        { 50, 123456789, "      A --  BIG.DAT       22DEC26  11:59p     118M" },
        { 40, 5, "      A --  BIG.DAT        22DEC26    5" },
        { 40, 9999, "      A --  BIG.DAT        22DEC26 9999" },
        { 40, 10000, "      A --  BIG.DAT        22DEC26 9.8K" },
        { 40, 3145728000, "      A --  BIG.DAT        22DEC26 3.0G" },
    };
    for (const auto& c : cases) {
        reset_bios();
        bios().resize(25, c.columns);
        bios().place_cursor(5, 0);
        RecencyList one{};
        one.entries[0] = entry("BIG.DAT", dos_date(2026, 12, 22), dos_time(23, 59), c.size, 0x20);
        one.count = 1;
        print_file_list(&one, 1);
        EXPECT_EQ(bios().output, std::string(c.line) + "\n") << c.columns << " columns, " << c.size;
    }
}

// The short form rounds up, as `ls -h` does, to at most three digits, or
// one digit and a tenth.
TEST(ShortSize, RoundsUpAsLsDoes)
{
    const struct {
        long size;
        const char* shown;
    } cases[] = {
        { 10000, "9.8K" },      { 10240, "10K" },          { 10241, "11K" },          { 102400, "100K" },
        { 1022976, "999K" },    { 1022977, "1.0M" },       { 1048576, "1.0M" },       { 1048577, "1.1M" },
        { 12345678, "12M" },    { 123456789, "118M" },     { 3145728000, "3.0G" },    { 10737418239, "10G" },
        { 1099511627776, "1.0T" }, { 9223372036854775807, "8.0E" },
    };
    for (const auto& c : cases) {
        char shown[SHORT_SIZE_WIDTH];
        format_short_size(c.size, shown);
        EXPECT_STREQ(shown, c.shown) << c.size;
    }
}

TEST_F(FileList, EmptyListPrintsTheMessageOnly)
{
    EXPECT_EQ(print_file_list(&list, 0), -1);
    EXPECT_EQ(bios().output, "No files match selection criteria\n");
}

}  // namespace
