// The columns of a character as wcwidth counts them, and whether the user's locale is UTF-8.
#include "host.h"

#include <clocale>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace {

bool codeset_is_utf8()
{
    setlocale(LC_CTYPE, "");
    const char* set = nl_langinfo(CODESET);
    return strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "UTF8") == 0;
}

// The locale whose wcwidth counts: the user's when it is UTF-8, else C.UTF-8.
locale_t width_locale()
{
    static const locale_t locale =
        locale_is_utf8() ? duplocale(LC_GLOBAL_LOCALE) : newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

} // namespace

int character_columns(char32_t point)
{
    locale_t locale = width_locale();
    if (locale == nullptr)
        return point < 0x20 || (point >= 0x7F && point < 0xA0) ? -1 : 1;
    locale_t previous = uselocale(locale);
    int columns = wcwidth((wchar_t)point);
    uselocale(previous);
    return columns;
}

bool locale_is_utf8()
{
    static const bool utf8 = codeset_is_utf8();
    return utf8;
}
