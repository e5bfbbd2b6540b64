// Process services: the current drive and directory, memory, the environment
// and running another program while this one waits.
#pragma once

#include "platform_limits.h"

int get_current_drive(void);

// drive 0 is the current drive, 1 is A. Writes "C:\PATH" into buffer (at least
// CURRENT_DIR_WIDTH bytes) and returns 0, or returns an error code and leaves it.
int get_current_dir(int drive, char* buffer);

int change_dir(const char* path);

// 0 when a normal file (not a directory, hidden or system file) stands at path.
int find_normal_file(const char* path);
int resize_block(unsigned segment, unsigned size, unsigned* granted);
int shrink_memory(unsigned* granted);

// name includes its "=". A new copy of the value, at most maximum_length
// characters, which the caller releases with release_block; or null.
char* get_env_value(const char* name, int maximum_length);

// 0 when the program was loaded and has ended, whatever its own status; the
// error code negated when it could not be loaded; a positive code when memory
// could not be given back first.
int exec_program(const char* path, const char* text, int parse_fcbs);
