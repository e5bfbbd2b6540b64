// Host modification times as DOS date and time words.
#pragma once

#include <cstdint>

// The local time of when (seconds since the epoch), as localtime_r gives it,
// in DOS words: seconds halved; times before 1980 become 1980-01-01 00:00:00,
// times after 2107 become 2107-12-31 23:59:58.
void dos_time_words(std::int64_t when, unsigned short* time, unsigned short* date);
