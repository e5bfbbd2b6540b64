// localtime_r for the shared DOS time rules, from Windows' zone rules.
#include "posix_shim/local_time.h"

#include "file_time.h"

#include <windows.h>

// SystemTimeToTzSpecificLocalTime applies the offset in force on the date;
// FileTimeToLocalFileTime would apply today's to every date.
struct tm* localtime_r(const time_t* when, struct tm* parts)
{
    SYSTEMTIME local;
    if (!local_system_time(windows_time(*when), &local))
        return nullptr;
    *parts = tm{};
    parts->tm_year = local.wYear - 1900;
    parts->tm_mon = local.wMonth - 1;
    parts->tm_mday = local.wDay;
    parts->tm_hour = local.wHour;
    parts->tm_min = local.wMinute;
    parts->tm_sec = local.wSecond;
    parts->tm_wday = local.wDayOfWeek;
    return parts;
}
