// The directory scan: every normal file the pattern finds, through the filters, into the list.
#include "platform/command_file.h"
#include "selection/name_patterns.h"
#include "selection/scan.h"

static const char* const excluded_patterns[] = { "*.EXE", "*.ARC", "*.COM", "*.LIB", "*.OBJ" };

// A pattern matches a file when it matches either of its names, as on a
// long-name volume: its DOS name, or host_name where it has one.
static bool matches_special(const DirEntry* entry, const char* host_name, const char* special)
{
    if (match_special(entry->name, special) == 0)
        return true;
    return host_name != nullptr && match_special(host_name, special, HOST_NAME) == 0;
}

static bool is_excluded(const DirEntry* entry, const char* host_name)
{
    for (const char* pattern : excluded_patterns) {
        if (match_wildcard(entry->name, pattern) == 0)
            return true;
        if (host_name != nullptr && match_wildcard(host_name, pattern, HOST_NAME) == 0)
            return true;
    }
    return false;
}

static bool is_candidate(const DirEntry* entry, const char* special, bool exclude)
{
    const char* host_name = entry_host_name(entry);
    if (special != nullptr && !matches_special(entry, host_name, special))
        return false;
    return !exclude || !is_excluded(entry, host_name);
}

// The run's own command file, and what the host keeps apart from its listing,
// are looked at only for an entry that would take a place; a file that the
// host shows to be hidden or system is left out. 0, or the code of a
// completion that failed.
static int keep_if_normal_file(RecencyList* list, DirEntry* entry)
{
    if (!would_keep(list, entry) || is_command_file(entry))
        return 0;
    int code = complete_entry(entry);
    if (code == 0 && (entry->attribute & (ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM)) == 0)
        insert_entry(list, entry);
    return code;
}

// Any other code ends the search as its end does: a missing directory, or no
// match. Without a loose pattern or -X the list keeps the newest of what the
// search finds, and the search may give only those.
int scan_directory(RecencyList* list, const char* pattern, const char* special, bool exclude)
{
    DirEntry carried;
    int result = special == nullptr && !exclude ? find_first_newest(pattern, 0, RECENCY_CAPACITY, &carried)
                                                : find_first(pattern, 0, &carried);
    while (result == 0) {
        if (is_candidate(&carried, special, exclude))
            result = keep_if_normal_file(list, &carried);
        if (result == 0)
            result = find_next(&carried);
    }
    return result == DOS_NOT_ENOUGH_MEMORY ? result : 0;
}
