// File times as DOS words: the local time by the offset in force on the
// file's own date, to two seconds, clamped to the DOS range.
#include "dos_time.h"
#include "file_time.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

namespace {

unsigned short date_word(int year, int month, int day)
{
    return (unsigned short)((year - 1980) << 9 | month << 5 | day);
}

unsigned short time_word(int hour, int minute, int second)
{
    return (unsigned short)(hour << 11 | minute << 5 | second / 2);
}

struct Words {
    unsigned short time;
    unsigned short date;
};

Words words_of(std::uint64_t ticks)
{
    Words words = {};
    FILETIME time = file_time_of(ticks);
    dos_time_words(unix_seconds(time), &words.time, &words.date);
    return words;
}

bool zone_is_central_european()
{
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    return zone.Bias == -60 && zone.DaylightBias == -60;
}

} // namespace

// The suite runs in Europe/Berlin: one hour ahead of UTC in winter, two in
// summer, on the date of the file whatever today's offset is.
TEST(FileTimeWords, LocalByTheOffsetOnTheDate)
{
    if (!zone_is_central_european())
        GTEST_SKIP() << "needs TZ=Europe/Berlin, as ctest sets it";
    const struct {
        std::uint64_t ticks;
        Words words;
    } cases[] = {
        { utc_ticks(2020, 1, 15, 12, 0, 0), { time_word(13, 0, 0), date_word(2020, 1, 15) } },
        { utc_ticks(2020, 7, 1, 12, 0, 0), { time_word(14, 0, 0), date_word(2020, 7, 1) } },
        { utc_ticks(2000, 7, 1, 22, 30, 59, 9999999), { time_word(0, 30, 58), date_word(2000, 7, 2) } },
        { utc_ticks(2026, 12, 31, 23, 0, 1), { time_word(0, 0, 0), date_word(2027, 1, 1) } },
    };
    for (const auto& c : cases) {
        Words words = words_of(c.ticks);
        EXPECT_EQ(words.date, c.words.date) << c.ticks;
        EXPECT_EQ(words.time, c.words.time) << c.ticks;
    }
}

// Before 1980 every time is 1980-01-01 00:00:00, after 2107 2107-12-31 23:59:58,
// as on every host; so is the very first moment Windows knows, and one past
// the last its calendar reaches.
TEST(FileTimeWords, ClampedToTheDosRange)
{
    const Words first = { 0, date_word(1980, 1, 1) };
    const Words last = { time_word(23, 59, 58), date_word(2107, 12, 31) };
    const struct {
        std::uint64_t ticks;
        Words words;
    } cases[] = {
        { 0, first },
        { utc_ticks(1970, 1, 1, 0, 0, 0), first },
        { utc_ticks(1979, 6, 1, 12, 0, 0), first },
        { utc_ticks(2108, 6, 1, 12, 0, 0), last },
        { utc_ticks(3000, 1, 1, 0, 0, 0), last },
        { 0x7FFFFFFFFFFFFFFFull, last },
        { 0xFFFFFFFFFFFFFFFFull, last },
    };
    for (const auto& c : cases) {
        Words words = words_of(c.ticks);
        EXPECT_EQ(words.date, c.words.date) << c.ticks;
        EXPECT_EQ(words.time, c.words.time) << c.ticks;
    }
}
