// The interactive choice of one listed file.
#pragma once

#include "selection/recency_list.h"

enum { CHOICE_CANCEL = -1 };

// Prompts and waits for a letter, the arrows with ENTER, or ESC, over the
// list's count entries as print_file_list showed them from first_row. The
// chosen RecencyList index (0 is the newest), or CHOICE_CANCEL. A change of
// the screen's size shows the banner, the list and the prompt again.
int choose_entry(const RecencyList* list, int count, int first_row);
