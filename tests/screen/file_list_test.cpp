// The lettered list: its exact lines, their order, and the row it reports.
#include "recording_bios.h"

#include "presentation/file_list.h"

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

TEST_F(FileList, EmptyListPrintsTheMessageOnly)
{
    EXPECT_EQ(print_file_list(&list, 0), -1);
    EXPECT_EQ(bios().output, "No files match selection criteria\n");
}

}  // namespace
