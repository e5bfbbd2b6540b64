// Host modification times as DOS date and time words.
#include "dos_time.h"

#include "host.h"

namespace {

void first_moment(unsigned short* time, unsigned short* date)
{
    *date = (unsigned short)(1 << 5 | 1);
    *time = 0;
}

void last_moment(unsigned short* time, unsigned short* date)
{
    *date = (unsigned short)(127 << 9 | 12 << 5 | 31);
    *time = (unsigned short)(23 << 11 | 59 << 5 | 29);
}

} // namespace

// Each call asks the host's zone rules. A cache of the zone's offset per day
// saved under 2% of a search of a million files (0.676 s against 0.688 s on
// 15 cores, none on two), and it missed offset changes that come and go
// within one day.
void dos_time_words(std::int64_t when, unsigned short* time, unsigned short* date)
{
    LocalTime parts;
    if (!local_time_of(when, &parts)) {
        if (when < 0)
            first_moment(time, date);
        else
            last_moment(time, date);
        return;
    }
    long year = parts.year;
    if (year < 1980) {
        first_moment(time, date);
        return;
    }
    if (year > 2107) {
        last_moment(time, date);
        return;
    }
    *date = (unsigned short)((year - 1980) << 9 | parts.month << 5 | parts.day);
    int second = parts.second < 59 ? parts.second : 59;   // a leap second counts as the one before
    *time = (unsigned short)(parts.hour << 11 | parts.minute << 5 | second / 2);
}

namespace {

// Three days before 1980-01-01 00:00 UTC: no zone is that far off.
const std::int64_t compact_base = 315532800 - 3 * 86400;

} // namespace

CompactTime compact_time(std::int64_t when)
{
    if (when <= compact_base)
        return 0;
    if (when - compact_base >= (std::int64_t)UINT32_MAX)
        return UINT32_MAX;
    return (CompactTime)(when - compact_base);
}

void compact_time_words(CompactTime when, unsigned short* time, unsigned short* date)
{
    dos_time_words(compact_base + when, time, date);
}
