// The interactive chooser.
#include "presentation/chooser.h"

int choose_entry(int, int) { return CHOICE_CANCEL; }
