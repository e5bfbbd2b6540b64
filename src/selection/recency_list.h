// The fifteen newest candidate files, newest first.
#pragma once

#include "platform/dir_entry.h"

enum { RECENCY_CAPACITY = 15 };

struct RecencyList {
    DirEntry entries[RECENCY_CAPACITY];
    int count;
};

// Puts carried into its place by date and time, newest first; equal times keep
// the order of arrival. A full list drops whatever ends up oldest. carried is
// used as working space and holds the displaced entry afterwards.
void insert_entry(RecencyList* list, DirEntry* carried);

// Whether insert_entry would give the entry a place.
bool would_keep(const RecencyList* list, const DirEntry* entry);
