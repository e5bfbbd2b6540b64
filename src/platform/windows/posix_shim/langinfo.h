// What display_columns.cpp reads of the POSIX locale, answered for Windows:
// the console shows Unicode whatever its code page, so the codeset is UTF-8,
// and one locale stands for all, as a character's width comes from Windows'
// own character types (character_width.cpp) in every one of them.
#pragma once

#include <cwchar>

enum { CODESET = 14 };

inline const char* nl_langinfo(int)
{
    return "UTF-8";
}

struct WidthLocale {
};
using locale_t = WidthLocale*;
inline WidthLocale the_width_locale;

enum { LC_CTYPE_MASK = 1 };
#define LC_GLOBAL_LOCALE (&the_width_locale)

inline locale_t duplocale(locale_t)
{
    return &the_width_locale;
}

inline locale_t newlocale(int, const char*, locale_t)
{
    return &the_width_locale;
}

inline locale_t uselocale(locale_t)
{
    return &the_width_locale;
}

// The columns a UTF-16 unit takes on the console: 0 for a combining mark, 2
// for a wide East Asian character, 1 for any other. A character beyond
// U+FFFF reaches it cut to 16 bits, the width of wchar_t on Windows.
int wcwidth(wchar_t character);
