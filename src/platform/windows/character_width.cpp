// The console columns of a character, from Windows' character types, for the shared column count.
#include "posix_shim/langinfo.h"

#include <windows.h>

namespace {

struct Range {
    wchar_t first;
    wchar_t last;
};

// The wide East Asian blocks of the Basic Multilingual Plane, two cells each
// on the Windows console: Hangul Jamo, the CJK radicals, symbols, kana and
// ideographs, Yi, Hangul syllables, the compatibility ideographs and forms,
// and the fullwidth forms.
const Range wide_ranges[] = {
    { 0x1100, 0x115F }, { 0x2E80, 0x303E }, { 0x3041, 0x33FF }, { 0x3400, 0x4DBF },
    { 0x4E00, 0x9FFF }, { 0xA000, 0xA4CF }, { 0xAC00, 0xD7A3 }, { 0xF900, 0xFAFF },
    { 0xFE30, 0xFE4F }, { 0xFF00, 0xFF60 }, { 0xFFE0, 0xFFE6 },
};

bool is_wide(wchar_t character)
{
    for (const Range& range : wide_ranges)
        if (character >= range.first && character <= range.last)
            return true;
    return false;
}

} // namespace

int wcwidth(wchar_t character)
{
    if (character == 0)
        return 0;
    if (is_wide(character))
        return 2;
    // A precomposed letter (é) is marked nonspacing too, for the mark it holds.
    WORD type = 0;
    if (GetStringTypeW(CT_CTYPE3, &character, 1, &type) && (type & C3_NONSPACING) != 0 && (type & C3_ALPHA) == 0)
        return 0;
    return 1;
}
