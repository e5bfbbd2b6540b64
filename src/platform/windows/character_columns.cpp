// The console columns of a character, from Windows' character types; the console shows Unicode in every code page.
#include "host.h"

#include <windows.h>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The wide East Asian blocks, two cells each on the Windows console: Hangul
// Jamo, the CJK radicals, symbols, kana and ideographs, Yi, Hangul syllables,
// the compatibility ideographs and forms, the fullwidth forms, and the
// ideographs of planes 2 and 3.
const Range wide_ranges[] = {
    { 0x1100, 0x115F }, { 0x2E80, 0x303E }, { 0x3041, 0x33FF }, { 0x3400, 0x4DBF },   { 0x4E00, 0x9FFF },
    { 0xA000, 0xA4CF }, { 0xAC00, 0xD7A3 }, { 0xF900, 0xFAFF }, { 0xFE30, 0xFE4F },   { 0xFF00, 0xFF60 },
    { 0xFFE0, 0xFFE6 }, { 0x20000, 0x3FFFD },
};

bool is_wide(char32_t point)
{
    for (const Range& range : wide_ranges)
        if (point >= range.first && point <= range.last)
            return true;
    return false;
}

bool is_control(char32_t point)
{
    return point < 0x20 || (point >= 0x7F && point < 0xA0);
}

// A precomposed letter (é) is marked nonspacing too, for the mark it holds.
bool is_combining(char32_t point)
{
    if (point > 0xFFFF)
        return false;
    wchar_t unit = (wchar_t)point;
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE3, &unit, 1, &type) && (type & C3_NONSPACING) != 0 && (type & C3_ALPHA) == 0;
}

} // namespace

// A surrogate is no character: UTF-8 never spells one.
int character_columns(char32_t point)
{
    if (is_control(point) || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return -1;
    if (is_wide(point))
        return 2;
    return is_combining(point) ? 0 : 1;
}

// The console takes Unicode through WriteConsoleW whatever its code page, and
// redirected output is UTF-8.
bool locale_is_utf8()
{
    return true;
}
