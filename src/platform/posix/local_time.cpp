// The local time of a moment, from the C library's zone rules.
#include "host.h"

#include <ctime>

bool local_time_of(std::int64_t when, LocalTime* local)
{
    time_t moment = (time_t)when;
    struct tm parts;
    if (moment != when || localtime_r(&moment, &parts) == nullptr)
        return false;
    *local = LocalTime{ (long)parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                        parts.tm_hour, parts.tm_min, parts.tm_sec };
    return true;
}
