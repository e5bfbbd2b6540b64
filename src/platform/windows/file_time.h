// Windows file times: ticks of 100 ns since 1601, UTC.
#pragma once

#include <cstdint>
#include <windows.h>

// The ticks of a FILETIME.
std::uint64_t file_ticks(const FILETIME& time);

// Seconds since 1970 of a FILETIME, rounded down, and the ticks of such seconds
// (negative before 1601).
std::int64_t unix_seconds(const FILETIME& time);
std::int64_t windows_time(std::int64_t seconds);

// The local time of the ticks by the offset in force on their date; false when
// Windows cannot place them (before 1601, or past its calendar's end).
bool local_system_time(std::int64_t ticks, SYSTEMTIME* local);
