// The environment as Windows keeps it, in UTF-16, read as UTF-8: the C
// library's copy holds the ANSI code page's reading of it, which cannot spell
// every name.
#include "environment.h"

#include "wide_text.h"

#include <windows.h>

bool environment_value(const char* name, std::string* value)
{
    std::wstring wide_name = wide_text(name);
    std::wstring text(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetEnvironmentVariableW(wide_name.c_str(), text.data(), (DWORD)text.size());
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return false;
        if (length < text.size()) {
            text.resize(length);
            break;
        }
        text.resize(length);  // the room it needs, the terminator included
    }
    *value = shown_utf8_text(text);
    return true;
}
