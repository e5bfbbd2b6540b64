// Host modification times as DOS date and time words.
#pragma once

#include <cstdint>

// The local time of when (seconds since the epoch), as the host's zone rules
// give it, in DOS words: seconds halved; times before 1980 become 1980-01-01 00:00:00,
// times after 2107 become 2107-12-31 23:59:58.
void dos_time_words(std::int64_t when, unsigned short* time, unsigned short* date);

// A modification time held in 32 bits until its DOS words are wanted:
// seconds from three days before 1980 (UTC), held to what 32 bits reach
// (early 2116). A time beyond either end lies beyond 1980 to 2107 in every
// zone, as its bound does, so both give the same words.
using CompactTime = std::uint32_t;

CompactTime compact_time(std::int64_t when);

// dos_time_words of the time the compact one was made from.
void compact_time_words(CompactTime when, unsigned short* time, unsigned short* date);
