// The directory scan: the files a pattern finds, through the run's filters, into the recency list.
#pragma once

#include "selection/recency_list.h"

// Fills list (set empty by the caller) from the files that pattern finds.
// special is the loose pattern or null; exclude drops programs and archives.
// 0, whatever the search found; DOS_NOT_ENOUGH_MEMORY when the host had not
// the memory to search, and the list is then not to be used.
int scan_directory(RecencyList* list, const char* pattern, const char* special, bool exclude);
