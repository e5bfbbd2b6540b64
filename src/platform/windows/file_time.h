// Windows file times (ticks of 100 ns since 1601, UTC) and the DOS words the shared rules make of them.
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

// The DOS date and time words of a modification time: its local time, to two
// seconds, clamped to 1980-2107 as on every host.
void dos_words_of(const FILETIME& modified, unsigned short* time, unsigned short* date);
