// The date, weekday and time texts of a DOS date and time word.
#include "presentation/date_text.h"

#include <gtest/gtest.h>
#include <array>
#include <string>

static unsigned short dos_date(int year, int month, int day)
{
    return (unsigned short)(((year - 1980) << 9) | (month << 5) | day);
}

static unsigned short dos_time(int hours, int minutes, int seconds = 0)
{
    return (unsigned short)((hours << 11) | (minutes << 5) | (seconds / 2));
}

static std::string time_text(unsigned short time)
{
    char date_text[DATE_TEXT_WIDTH];
    char text[TIME_TEXT_WIDTH];
    format_date_time(dos_date(1990, 6, 15), time, date_text, text);
    return text;
}

static std::string date_text(unsigned short date, int* result = nullptr)
{
    char text[DATE_TEXT_WIDTH];
    char time[TIME_TEXT_WIDTH];
    int code = format_date_time(date, 0, text, time);
    if (result)
        *result = code;
    return text;
}

static std::string weekday(unsigned short date)
{
    char text[WEEKDAY_WIDTH];
    weekday_name(date, text);
    return text;
}

// Twelve-hour clock: hour 0 is 12a, hour 12 is 12p; the seconds never show.
TEST(TimeText, TwelveHourClock)
{
    const struct {
        int hours, minutes;
        const char* text;
    } cases[] = {
        { 0, 0, "12:00a" },  { 0, 30, "12:30a" }, { 1, 5, " 1:05a" },  { 11, 59, "11:59a" },
        { 12, 0, "12:00p" }, { 12, 59, "12:59p" }, { 13, 0, " 1:00p" }, { 23, 59, "11:59p" },
        // Field values beyond the day show as they fall out of the rule.
        { 24, 0, "12:00p" }, { 31, 63, "19:63p" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(time_text(dos_time(c.hours, c.minutes)), c.text) << c.hours << ":" << c.minutes;
    EXPECT_EQ(time_text(dos_time(9, 41, 58)), " 9:41a");
}

// Day in two places, the month's letters, the year's last two digits.
TEST(DateText, DayMonthAndTwoDigitYear)
{
    const struct {
        int year, month, day;
        const char* text;
    } cases[] = {
        { 1980, 1, 1, " 1JAN80" },   { 1988, 3, 15, "15MAR88" }, { 1999, 12, 31, "31DEC99" },
        { 2000, 1, 1, " 1JAN00" },   { 2026, 12, 22, "22DEC26" }, { 2009, 7, 4, " 4JUL09" },
        { 2107, 12, 31, "31DEC07" }, { 1989, 2, 30, "30FEB89" },
    };
    for (const auto& c : cases) {
        int result = -1;
        EXPECT_EQ(date_text(dos_date(c.year, c.month, c.day), &result), c.text) << c.text;
        EXPECT_EQ(result, 0) << c.text;
    }
}

// A month or day field outside the calendar gives the empty text and result 1.
TEST(DateText, FieldsOutOfRangeGiveEmptyText)
{
    for (unsigned short date : { (unsigned short)0, dos_date(1990, 13, 5), dos_date(1990, 0, 5),
                                 dos_date(1990, 15, 5), dos_date(1990, 5, 0) }) {
        int result = -1;
        EXPECT_EQ(date_text(date, &result), "") << date;
        EXPECT_EQ(result, 1) << date;
    }
}

TEST(DateText, FormatDateChecksItsArguments)
{
    char text[DATE_TEXT_WIDTH] = "x";
    EXPECT_EQ(format_date(2, 31, 0, text), 0);
    EXPECT_STREQ(text, "31FEB00");
    EXPECT_EQ(format_date(12, 1, 99, text), 0);
    EXPECT_STREQ(text, " 1DEC99");
    for (auto args : { std::array{ 0, 1, 50 }, { 13, 1, 50 }, { 1, 0, 50 }, { 1, 32, 50 }, { 1, 1, -1 },
                       { 1, 1, 100 } }) {
        text[0] = 'x';
        EXPECT_EQ(format_date(args[0], args[1], args[2], text), 1);
        EXPECT_STREQ(text, "");
    }
}

// Days from 31 December 1919, years counted from 1900.
TEST(DayNumber, DaysSince1919)
{
    EXPECT_EQ(day_number(1, 1, 20), 1);
    EXPECT_EQ(day_number(1, 1, 80), 21916);
    EXPECT_EQ(day_number(0, 0, 80), 21915);
    EXPECT_EQ(day_number(3, 1, 100) - day_number(2, 28, 100), 2);  // 2000 is a leap year
    EXPECT_EQ(day_number(3, 1, 200) - day_number(2, 28, 200), 1);  // 2100 is not
    EXPECT_EQ(day_number(1, 1, 201) - day_number(1, 1, 200), 365);
    EXPECT_EQ(day_number(12, 31, 207), 68666);
    EXPECT_EQ(day_number(2, 30, 89), day_number(3, 2, 89));
    EXPECT_EQ(day_number(13, 5, 90), day_number(1, 5, 91));
}

// The Gregorian weekday for every date a DOS date word holds.
TEST(Weekday, GregorianWeekdays)
{
    const struct {
        int year, month, day;
        const char* name;
    } cases[] = {
        { 1980, 1, 1, "Tuesday" },   { 1988, 3, 15, "Tuesday" },  { 1999, 12, 31, "Friday" },
        { 2000, 1, 1, "Saturday" },  { 2000, 2, 29, "Tuesday" },  { 2000, 3, 1, "Wednesday" },
        { 2026, 12, 22, "Tuesday" }, { 2100, 2, 28, "Sunday" },   { 2100, 3, 1, "Monday" },
        { 2107, 12, 31, "Saturday" }, { 1989, 2, 30, "Thursday" }, { 2044, 1, 1, "Friday" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(weekday(dos_date(c.year, c.month, c.day)), c.name) << c.year << "-" << c.month << "-" << c.day;
}

// Words outside the calendar still name a day: month 0 day 0 of 1980 is the
// last day of 1979, and month 13 is January of the next year.
TEST(Weekday, FieldsOutOfRange)
{
    EXPECT_EQ(weekday(0), "Monday");
    EXPECT_EQ(weekday(dos_date(1990, 13, 5)), weekday(dos_date(1991, 1, 5)));
    for (int month : { 14, 15 })
        EXPECT_FALSE(weekday(dos_date(2107, month, 31)).empty());
}
