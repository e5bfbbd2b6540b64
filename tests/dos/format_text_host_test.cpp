// The DOS build's formatter, compiled for the host, against the C library's snprintf.
#include "platform/runtime.h"

#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

enum { ROOM = 48 };

// Formats with both into buffers prefilled alike; the results and every byte must agree.
template <typename Value>
void expect_like_snprintf(const char* format, Value value, int size)
{
    char ours[ROOM];
    char theirs[ROOM];
    std::memset(ours, '#', ROOM);
    std::memset(theirs, '#', ROOM);
    int our_length = format_text(ours, size, format, value);
    int their_length = std::snprintf(theirs, (size_t)size, format, value);
    EXPECT_EQ(our_length, their_length) << format << " in " << size;
    EXPECT_EQ(std::memcmp(ours, theirs, ROOM), 0) << format << " in " << size << ": \"" << ours << "\"";
}

// Every case in full room, in a tight room that cuts it, and in room for the terminator alone.
const int sizes[] = { ROOM, 5, 1 };

}

// %d and %ld: sign, width, '-' and '0', precision as the minimum of digits.
TEST(FormatText, NumbersAgreeWithSnprintf)
{
    const struct {
        const char* format;
        int value;
    } ints[] = {
        { "%d", 0 }, { "%d", 7 }, { "%d", -7 }, { "%d", INT_MAX }, { "%d", INT_MIN },
        { "%5d", 42 }, { "%-5d|", 42 }, { "%05d", -42 }, { "%-05d|", 42 }, { "%2d", 12345 },
        { "%.3d", 5 }, { "%6.3d", -5 }, { "%06.3d", 5 }, { "%.0d", 0 }, { "%3.0d|", 0 },
        { "at %d.", 3 }, { "%d%%", 50 },
    };
    for (const auto& c : ints)
        for (int size : sizes)
            expect_like_snprintf(c.format, c.value, size);

    const struct {
        const char* format;
        long value;
    } longs[] = {
        { "%ld", 0L }, { "%8ld", 123456789L }, { "%8ld", 1234567890L }, { "%-8ld|", -65536L },
        { "%08ld", 70000L }, { "%ld", -2147483647L - 1 }, { "%8ld", 0L },
    };
    for (const auto& c : longs)
        for (int size : sizes)
            expect_like_snprintf(c.format, c.value, size);
}

// %s with width and precision, %c with width, and plain text around them.
TEST(FormatText, TextsAgreeWithSnprintf)
{
    const struct {
        const char* format;
        const char* value;
    } texts[] = {
        { "%s", "" }, { "%s", "NOTES.TXT" }, { "%-13s|", "NOTES.TXT" }, { "%13s|", "NOTES.TXT" },
        { "%-13s|", "LONGNAME.TXT1" }, { "%3.3s", "Wednesday" }, { "%.0s|", "gone" }, { "%8s", "" },
        { "%-3.1s|", "abc" }, { "Command generated ===> %s\n", "WP A.TXT\n" }
    };
    for (const auto& c : texts)
        for (int size : sizes)
            expect_like_snprintf(c.format, c.value, size);

    const struct {
        const char* format;
        int value;
    } characters[] = {
        { "%c", 'A' }, { "      %c --", 'O' }, { "%3c|", 'x' }, { "%-3c|", 'x' }, { "%c", 0xDB },
    };
    for (const auto& c : characters)
        for (int size : sizes)
            expect_like_snprintf(c.format, c.value, size);
}
