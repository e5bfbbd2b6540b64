// The recency list: fifteen entries, newest first by date word then time word.
#include "selection/recency_list.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

static DirEntry entry(const char* name, unsigned short date, unsigned short time)
{
    DirEntry e{};
    e.date = date;
    e.time = time;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    return e;
}

static void insert(RecencyList* list, DirEntry e)
{
    insert_entry(list, &e);
}

static std::string names(const RecencyList& list)
{
    std::string text;
    for (int i = 0; i < list.count; i++)
        text += std::string(i ? " " : "") + list.entries[i].name;
    return text;
}

// Fifteen entries with dates 1 to 15 in a shuffled order; F1 is the oldest.
static RecencyList full_list()
{
    RecencyList list{};
    const int order[] = { 7, 3, 15, 1, 9, 12, 5, 14, 2, 8, 11, 4, 13, 6, 10 };
    for (int day : order)
        insert(&list, entry(("F" + std::to_string(day)).c_str(), (unsigned short)day, 0));
    return list;
}

TEST(RecencyList, FifteenFillItNewestFirst)
{
    RecencyList list = full_list();
    EXPECT_EQ(list.count, 15);
    EXPECT_EQ(names(list), "F15 F14 F13 F12 F11 F10 F9 F8 F7 F6 F5 F4 F3 F2 F1");
}

// A full list drops what ends up oldest of the sixteen.
TEST(RecencyList, SixteenthEntry)
{
    RecencyList older = full_list();
    insert(&older, entry("OLD", 0, 0xFFFF));
    EXPECT_EQ(names(older), "F15 F14 F13 F12 F11 F10 F9 F8 F7 F6 F5 F4 F3 F2 F1");

    RecencyList newer = full_list();
    insert(&newer, entry("MID", 8, 1));
    EXPECT_EQ(newer.count, 15);
    EXPECT_EQ(names(newer), "F15 F14 F13 F12 F11 F10 F9 MID F8 F7 F6 F5 F4 F3 F2");
}

// Against the last slot of a full list: equal words are dropped, the same date
// with a later time enters.
TEST(RecencyList, FullListAgainstItsLastSlot)
{
    RecencyList equal = full_list();
    insert(&equal, entry("SAME", 1, 0));
    EXPECT_EQ(equal.entries[14].name, std::string("F1"));

    RecencyList later = full_list();
    insert(&later, entry("LATER", 1, 1));
    EXPECT_EQ(later.entries[14].name, std::string("LATER"));
    EXPECT_EQ(later.entries[13].name, std::string("F2"));
}

// Equal date and time words keep the order of arrival, the first nearer slot 0;
// a later time on the same date is newer.
TEST(RecencyList, TiesKeepArrivalOrder)
{
    RecencyList list{};
    insert(&list, entry("FIRST", 100, 50));
    insert(&list, entry("SECOND", 100, 50));
    insert(&list, entry("EARLIER", 100, 49));
    insert(&list, entry("THIRD", 100, 50));
    insert(&list, entry("NEWEST", 100, 51));
    EXPECT_EQ(names(list), "NEWEST FIRST SECOND THIRD EARLIER");
}

// Date words from 2044 on have the top bit set and still count as newer.
TEST(RecencyList, DatesCompareUnsigned)
{
    const unsigned short in_2043 = (unsigned short)((63 << 9) | (12 << 5) | 31);
    const unsigned short in_2044 = (unsigned short)((64 << 9) | (1 << 5) | 1);
    RecencyList list{};
    insert(&list, entry("Y2044", in_2044, 0));
    insert(&list, entry("Y2043", in_2043, 0xFFFF));
    EXPECT_EQ(names(list), "Y2044 Y2043");

    RecencyList full = full_list();
    insert(&full, entry("Y2044", in_2044, 0));
    EXPECT_EQ(full.entries[0].name, std::string("Y2044"));
    EXPECT_EQ(full.entries[14].name, std::string("F2"));
}
