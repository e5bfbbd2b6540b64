// The environment as Windows keeps it, in UTF-16, read as UTF-8: the C
// library's copy holds the ANSI code page's reading of it, which cannot spell
// every name.
#include "host.h"

#include "environment.h"
#include "wide_text.h"

#include <map>
#include <mutex>
#include <string>
#include <windows.h>

bool environment_value(const std::wstring& name, std::wstring* value)
{
    std::wstring text(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetEnvironmentVariableW(name.c_str(), text.data(), (DWORD)text.size());
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return false;
        if (length < text.size()) {
            text.resize(length);
            *value = text;
            return true;
        }
        text.resize(length);  // the room it needs, the terminator included
    }
}

// Each variable is read once and kept, so that its text stays valid for the
// run: the settings the shared layer reads are the run's from its start. The
// search's threads may ask too.
const char* environment_text(const char* name)
{
    static std::mutex guard;
    static std::map<std::string, std::pair<bool, std::string>> values;
    std::lock_guard<std::mutex> hold(guard);
    auto found = values.find(name);
    if (found == values.end()) {
        std::wstring value;
        bool set = environment_value(wide_text(name), &value);
        found = values.emplace(name, std::make_pair(set, set ? shown_utf8_text(value) : std::string())).first;
    }
    return found->second.first ? found->second.second.c_str() : nullptr;
}
