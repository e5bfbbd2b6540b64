// The interactive choice of one listed file.
#pragma once

enum { CHOICE_CANCEL = -1 };

// Prompts and waits for a letter, the arrows with ENTER, or ESC. The chosen
// RecencyList index (0 is the newest), or CHOICE_CANCEL.
int choose_entry(int count, int first_row);
