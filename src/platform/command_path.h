// How a command line names a path on this host: the directory part as typed,
// then the chosen entry's file.
#pragma once

#include "platform/backend.h"

// Writes into out the text that names the entry's file in a command line,
// after a directory part that is empty or not. 0, or nonzero when it needs
// more than width bytes with the terminator.
int entry_command_name(const DirEntry* entry, bool directory_part_empty, char* out, int width);

// Rewrites in place the directory part as typed (a drive, directories, a
// separator at its end; or empty) into the text that names that directory in
// a command line of this host. 0, or nonzero when that needs more than width
// bytes with the terminator.
int command_directory(char* directory_part, int width);
