// Date, weekday and time texts.
#include "presentation/date_text.h"

int format_date_time(unsigned short, unsigned short, char* d, char* t) { d[0] = 0; t[0] = 0; return 1; }
int format_date(int, int, int, char* out) { out[0] = 0; return 1; }
void weekday_name(unsigned short, char* out) { out[0] = 0; }
long day_number(int, int, int) { return 0; }
