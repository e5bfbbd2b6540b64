// How a command line names a path on this host: the directory part as typed,
// then the chosen entry's file, as the place the line goes to reads it.
#pragma once

#include "platform/dir_entry.h"

// Where the command line goes: into the command file, which the interpreter
// reads as a batch file, or to the interpreter at once (-D).
enum CommandTarget {
    TO_COMMAND_FILE,
    TO_INTERPRETER,
};

// Rewrites in place the directory part as typed (a drive, directories, a
// separator at its end; or empty) into the text that names, in a command line
// of this host going to target, that directory, followed by the entry's file
// when entry is not null. 0, or nonzero when that needs more than width bytes
// with the terminator.
int command_path(char* directory_part, const DirEntry* entry, CommandTarget target, int width);
