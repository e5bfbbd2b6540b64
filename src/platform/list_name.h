// The name of an entry as the list shows it: its width on the screen and its text cut to a field.
#pragma once

#include "platform/dir_entry.h"

// The display columns the entry's name takes on the list, uncut.
int list_name_columns(const DirEntry* entry);
// Writes into out (out_size bytes with the terminator) the entry's name as the list shows it in at most
// columns display columns: cut in the middle where it is wider. The text is ready for the console (no
// control byte); it is not padded.
void list_name_text(const DirEntry* entry, int columns, char* out, int out_size);
