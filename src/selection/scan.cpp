// The directory scan: every normal file the pattern finds, through the filters, into the list.
#include "platform/command_file.h"
#include "platform/runtime.h"
#include "selection/name_patterns.h"
#include "selection/recency_list.h"

static const char* const excluded_patterns[] = { "*.EXE", "*.ARC", "*.COM", "*.LIB", "*.OBJ" };

static int is_excluded(const char* name)
{
    for (const char* pattern : excluded_patterns)
        if (match_wildcard(name, pattern) == 0)
            return 1;
    return 0;
}

static int is_candidate(const DirEntry* entry, const char* special, int exclude)
{
    if (special != 0 && match_special(entry->name, special) != 0)
        return 0;
    if (exclude && is_excluded(entry->name))
        return 0;
    return text_compare(entry->name, command_file_name) != 0;
}

void scan_directory(RecencyList* list, const char* pattern, const char* special, int exclude)
{
    DirEntry carried;
    for (int result = find_first(pattern, 0, &carried); result == 0; result = find_next(&carried))
        if (is_candidate(&carried, special, exclude))
            insert_entry(list, &carried);
    for (int i = 0; i < list->count; i++)
        complete_entry(&list->entries[i]);
}
