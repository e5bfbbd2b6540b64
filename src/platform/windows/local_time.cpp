// The local time of a moment, by Windows' zone rules for its date.
#include "host.h"

#include "file_time.h"

#include <windows.h>

// SystemTimeToTzSpecificLocalTime applies the offset in force on the date;
// FileTimeToLocalFileTime would apply today's to every date.
bool local_time_of(std::int64_t when, LocalTime* local)
{
    SYSTEMTIME parts;
    if (!local_system_time(windows_time(when), &parts))
        return false;
    *local = LocalTime{ (long)parts.wYear, parts.wMonth, parts.wDay, parts.wHour, parts.wMinute, parts.wSecond };
    return true;
}
