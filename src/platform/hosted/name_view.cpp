// Which names the user sees and matches: the host's, or with RECDIR_NAMES=8.3 the DOS names alone.
#include "name_view.h"

#include "host.h"

#include "platform/dir_entry.h"

#include <cstring>

bool dos_names_only()
{
    static const bool only = [] {
        const char* setting = environment_text("RECDIR_NAMES");
        return setting != nullptr && std::strcmp(setting, "8.3") == 0;
    }();
    return only;
}

const char* entry_host_name(const DirEntry* entry)
{
    if (dos_names_only() || entry->host_name[0] == '\0')
        return nullptr;
    return entry->host_name;
}
