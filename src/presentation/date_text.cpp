// Date, weekday and time texts from the DOS date and time words.
#include "presentation/date_text.h"
#include "platform/runtime.h"

enum { DAYS_BEFORE_1920 = 7305, MONTHS = 12 };

static const char month_names[MONTHS][4] = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};

static const char weekday_names[7][WEEKDAY_WIDTH] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// year counts from 1900; 2000 (year 100) is a leap year and 2100 (year 200) is not.
static int month_length(int month, int year)
{
    static const unsigned char lengths[MONTHS] = { 31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month == 2)
        return (year % 4 == 0 && year != 200) ? 29 : 28;
    return lengths[month - 1];
}

static int date_year(unsigned short date)
{
    return ((date >> 9) & 0x7F) + 80;
}

static int date_month(unsigned short date)
{
    return (date >> 5) & 0x0F;
}

static int date_day(unsigned short date)
{
    return date & 0x1F;
}

// Writes the date text ("22DEC26", " 1JAN00") for a year of two digits (0 to 99).
// 0, or 1 and the empty text when an argument is out of range; the day is not
// checked against its month.
int format_date(int month, int day, int year, char* out)
{
    if (month < 1 || month > MONTHS || day < 1 || day > 31 || year < 0 || year > 99) {
        out[0] = '\0';
        return 1;
    }
    format_text(out, DATE_TEXT_WIDTH, "%2d%s%02d", day, month_names[month - 1], year);
    return 0;
}

// Twelve-hour clock: hour 0 shows as 12a, hour 12 as 12p; the seconds never show.
static void format_time(unsigned short time, char* out)
{
    int hours = (time >> 11) & 0x1F;
    int minutes = (time >> 5) & 0x3F;
    char suffix = 'a';
    if (hours == 12)
        suffix = 'p';
    else if (hours == 0)
        hours = 12;
    if (hours > 12) {
        hours -= 12;
        suffix = 'p';
    }
    format_text(out, TIME_TEXT_WIDTH, "%2d:%02d%c", hours, minutes, suffix);
}

// Fills both texts; the result is format_date's. Only the last two digits of
// the year show, so the date text stays seven characters in any century.
int format_date_time(unsigned short date, unsigned short time, char* date_text, char* time_text)
{
    format_time(time, time_text);
    return format_date(date_month(date), date_day(date), date_year(date) % 100, date_text);
}

// Days from 31 December 1919 (1 January 1920 is day 1), year counting from 1900.
// A day beyond its month's length counts on into the next month; months above
// 13 count as 13.
long day_number(int month, int day, int year)
{
    long days = 1461L * (year / 4);
    int year_in_block = year % 4;
    if (year_in_block > 0)
        days += 366 + 365L * (year_in_block - 1);
    for (int m = 1; m < month && m <= MONTHS; m++)
        days += month_length(m, year);
    days += day - DAYS_BEFORE_1920;
    // 2100 starts its four-year block with 365 days, not 366.
    if (year > 200)
        days -= 1;
    return days;
}

void weekday_name(unsigned short date, char* out)
{
    // Day 1, 1 January 1920, was a Thursday.
    long weekday = (day_number(date_month(date), date_day(date), date_year(date)) + 3) % 7;
    text_copy(out, weekday_names[weekday]);
}
