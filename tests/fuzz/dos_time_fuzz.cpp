// The local time of a modification time, in any zone a TZ rule can give: the
// DOS words are localtime_r's time, seconds halved, held within 1980 to 2107;
// its compact form converts to the same words.
#include "dos_time.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Eight bytes of time, then the zone's rule.
    if (size < 8)
        return 0;
    std::int64_t when = 0;
    std::memcpy(&when, data, 8);
    when %= std::int64_t(1) << 42;   // about 139,000 years either way
    // setenv would keep every old value: one entry, rewritten in place.
    static char zone_entry[4096 + 4] = "TZ=";
    std::size_t zone_length = std::min(strnlen((const char*)data + 8, size - 8), sizeof zone_entry - 4);
    std::memcpy(zone_entry + 3, data + 8, zone_length);
    zone_entry[3 + zone_length] = '\0';
    putenv(zone_entry);
    tzset();

    unsigned short time = 0;
    unsigned short date = 0;
    dos_time_words(when, &time, &date);

    unsigned short compact_time_word = 0;
    unsigned short compact_date_word = 0;
    compact_time_words(compact_time(when), &compact_time_word, &compact_date_word);
    FUZZ_CHECK(compact_time_word == time && compact_date_word == date);

    time_t moment = (time_t)when;
    struct tm parts;
    FUZZ_CHECK(localtime_r(&moment, &parts) != nullptr);
    long year = (long)parts.tm_year + 1900;
    if (year < 1980) {
        FUZZ_CHECK(date == (1 << 5 | 1) && time == 0);
    } else if (year > 2107) {
        FUZZ_CHECK(date == (127 << 9 | 12 << 5 | 31) && time == (23 << 11 | 59 << 5 | 29));
    } else {
        FUZZ_CHECK(date >> 9 == year - 1980);
        FUZZ_CHECK((date >> 5 & 15) == parts.tm_mon + 1);
        FUZZ_CHECK((date & 31) == parts.tm_mday);
        FUZZ_CHECK(time >> 11 == parts.tm_hour);
        FUZZ_CHECK((time >> 5 & 63) == parts.tm_min);
        FUZZ_CHECK((time & 31) == (parts.tm_sec < 59 ? parts.tm_sec : 59) / 2);
    }
    return 0;
}
