// What the list shows of an entry: its name, measured and cut to a field, and whether its backup mark means anything.
#pragma once

#include "platform/dir_entry.h"

// The display columns the entry's name takes on the list, uncut.
int list_name_columns(const DirEntry* entry);
// Writes into out (out_size bytes with the terminator) the entry's name as the list shows it in at most
// columns display columns: cut in the middle where it is wider. The text is ready for the console (no
// control byte); it is not padded.
void list_name_text(const DirEntry* entry, int columns, char* out, int out_size);

// Whether the entry's archive bit is a record of its backup: always under DOS; on a host that keeps no
// such bit, only where a DOS attribute was stored for the file, or where the list shows the DOS view.
bool backup_mark_known(const DirEntry* entry);
