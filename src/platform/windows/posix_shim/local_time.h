// localtime_r, which the shared DOS time rules call and Windows' C library
// lacks; local_time.cpp gives it from Windows' own zone rules. Compiled into
// dos_time.cpp ahead of its own includes.
#pragma once

#include <ctime>

// The local time of when by the zone's offset in force on that date; null
// when Windows cannot place the moment.
struct tm* localtime_r(const time_t* when, struct tm* parts);
