// Date, weekday and time texts from the DOS date and time words.
#pragma once

enum { DATE_TEXT_WIDTH = 8, TIME_TEXT_WIDTH = 8, WEEKDAY_WIDTH = 10 };

int format_date_time(unsigned short date, unsigned short time, char* date_text, char* time_text);
int format_date(int month, int day, int year, char* out);
void weekday_name(unsigned short date, char* out);
long day_number(int month, int day, int year);
