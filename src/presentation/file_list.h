// The lettered list of kept files, oldest at the top as A.
#pragma once

#include "presentation/list_layout.h"
#include "selection/recency_list.h"

// Prints the list and returns the row of its line A. An empty list prints
// "No files match selection criteria" and returns -1: the run ends with code 2.
int print_file_list(const RecencyList* list, int count);

// "No files match selection criteria": the message of a run with nothing to take.
void print_no_files(void);

// Prints the line lettered A + line again, with '>' where the screen's left
// indicator points: the mark on a screen that shows text alone.
void print_marked_line(const RecencyList* list, const ListLayout* layout, int line);
