// The last search failure, kept for the driver to tell in Windows' own words.
#include "search_failure.h"

#include "error_text.h"
#include "wide_text.h"

#include "platform/dir_entry.h"

#include <cstring>
#include <windows.h>

static std::string failure;

void forget_search_failure()
{
    failure.clear();
}

void note_search_failure(unsigned long error)
{
    failure = error != 0 ? error_text(error) : std::string();
}

const char* search_failure_text(void)
{
    return failure.empty() ? nullptr : failure.c_str();
}

// A hidden or system file matches no search without its attribute, yet is
// there: only a name that names nothing at all is a failure.
void note_missing_name(const std::wstring& directory, const char* name)
{
    if (std::strpbrk(name, "*?") != nullptr || name[0] == '\0')
        return;
    if (GetFileAttributesW((directory + wide_text(name)).c_str()) == INVALID_FILE_ATTRIBUTES)
        note_search_failure(GetLastError());
}
