// The interactive choice of one listed file.
#pragma once

#include "selection/recency_list.h"

enum { CHOICE_CANCEL = -1, CHOICE_SCREEN_CHANGED = -3 };

// Prompts and waits for a letter, the arrows (or the mouse's wheel) with
// ENTER, a press of the mouse on the marked line, or ESC, over the list's
// count entries as print_file_list showed them from first_row, with the
// indicators first on the file of RecencyList index *marked (0 is the
// newest; line A where that file is not shown). The chosen index, or
// CHOICE_CANCEL. When the screen's size changes, *marked holds the file the
// indicators were on and the result is CHOICE_SCREEN_CHANGED: the caller
// shows the screen again for its new size and chooses on from there.
int choose_entry(const RecencyList* list, int count, int first_row, int* marked);
