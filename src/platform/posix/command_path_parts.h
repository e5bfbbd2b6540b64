// The two parts of a command line's path for a POSIX shell, which command_path joins.
#pragma once

#include "platform/dir_entry.h"

// Rewrites in place the directory part as typed into the text that names that
// directory for the shell. 0, or nonzero when that needs more than width
// bytes with the terminator.
int command_directory(char* directory_part, int width);

// Writes into out the text that names the entry's file for the shell, after a
// directory part that is empty or not. 0, or nonzero when it needs more than
// width bytes with the terminator.
int entry_command_name(const DirEntry* entry, bool directory_part_empty, char* out, int width);
