// Process services: the current drive and directory, the environment and
// running the command interpreter while this program waits.
#pragma once

#include "platform/dos_errors.h"
#include "platform/backend.h"

int get_current_drive(void);

// drive 0 is the current drive, 1 is A. Writes "C:\PATH" into buffer (at least
// CURRENT_DIR_WIDTH bytes) and returns 0, or returns an error code and leaves it.
int get_current_dir(int drive, char* buffer);

int change_dir(const char* path);

// 0 when a normal file (not a directory, hidden or system file) stands at path.
int find_normal_file(const char* path);

// name includes its "=". A new copy of the value, at most maximum_length
// characters, which the caller releases with release_block; or null.
char* get_env_value(const char* name, int maximum_length);

// Runs the interpreter at path with tail, its command tail as shell_command
// builds it (the interpreter's switch, a blank, the command line with its line
// end, and a CR, within SHELL_TAIL_WIDTH), and waits for it to end. 0 when it
// ran, whatever the command did; a positive DOS code when memory could not be
// had or given back first; the DOS code negated when the interpreter could not
// be started.
int run_interpreter(const char* path, const char* tail);
