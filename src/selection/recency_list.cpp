// Insertion into the recency list: newest first, by the DOS date word, then the time word.
#include "selection/recency_list.h"

static bool is_older(const DirEntry* entry, const DirEntry* than)
{
    if (entry->date != than->date)
        return entry->date < than->date;
    return entry->time < than->time;
}

void insert_entry(RecencyList* list, DirEntry* carried)
{
    // A full list drops, without a pass, what is older by date than its last slot.
    if (list->count == RECENCY_CAPACITY && list->entries[RECENCY_CAPACITY - 1].date > carried->date)
        return;
    // Once the carried entry has taken a slot, every later one moves down, ties
    // included, so that equal entries keep their order of arrival.
    bool displacing = false;
    for (int i = 0; i < list->count; i++) {
        if (displacing || is_older(&list->entries[i], carried)) {
            displacing = true;
            DirEntry swap = list->entries[i];
            list->entries[i] = *carried;
            *carried = swap;
        }
    }
    if (list->count < RECENCY_CAPACITY)
        list->entries[list->count++] = *carried;
}

bool would_keep(const RecencyList* list, const DirEntry* entry)
{
    return list->count < RECENCY_CAPACITY || is_older(&list->entries[RECENCY_CAPACITY - 1], entry);
}
