// Windows file times: ticks of 100 ns since 1601, UTC.
#include "file_time.h"

namespace {

const std::int64_t ticks_per_second = 10000000;
// From 1601-01-01 to 1970-01-01.
const std::int64_t epoch_seconds = 11644473600;

} // namespace

std::uint64_t file_ticks(const FILETIME& time)
{
    return (std::uint64_t)time.dwHighDateTime << 32 | time.dwLowDateTime;
}

std::int64_t unix_seconds(const FILETIME& time)
{
    std::uint64_t ticks = file_ticks(time);
    // Capped so that the signed cast below cannot turn negative.
    if (ticks > (std::uint64_t)INT64_MAX)
        ticks = (std::uint64_t)INT64_MAX;
    // Dividing before the epoch is subtracted rounds down before 1970 too: half a second earlier
    // gives 11644473599 - 11644473600 = -1, not 0.
    return (std::int64_t)ticks / ticks_per_second - epoch_seconds;
}

std::int64_t windows_time(std::int64_t seconds)
{
    // The limits are tested on seconds itself, as the sum or product below could overflow first.
    if (seconds > INT64_MAX / ticks_per_second - epoch_seconds)
        return INT64_MAX;
    if (seconds < INT64_MIN / ticks_per_second)
        return INT64_MIN;
    return (seconds + epoch_seconds) * ticks_per_second;
}

bool local_system_time(std::int64_t ticks, SYSTEMTIME* local)
{
    // Negative ticks, from before 1601, would become huge unsigned values in the FILETIME.
    if (ticks < 0)
        return false;
    FILETIME time = { (DWORD)(std::uint64_t)ticks, (DWORD)((std::uint64_t)ticks >> 32) };
    SYSTEMTIME universal;
    return FileTimeToSystemTime(&time, &universal) && SystemTimeToTzSpecificLocalTime(nullptr, &universal, local);
}
