// The command file stream: one text file, created, written and closed once per run.
#pragma once

#include "platform/dir_entry.h"

// In the current directory; the scan never offers it as a candidate.
inline constexpr char command_file_name[] = "RECDIR$$.BAT";

// The name the command file is written under: command_file_name, or the path
// the host's environment gives for it.
const char* command_file_path(void);

// True when the entry, found by the last search, is this run's own command
// file, which the scan never offers.
bool is_command_file(const DirEntry* entry);

// True when a line that names no file (-L with nothing matched, the command
// word alone after a cancel) is written at this place, as DOS batch files
// expect of RECDIR$$.BAT. False where a program gave the place to run the
// line it finds there: nothing is written then.
bool command_file_takes_bare_line(void);

// Opens name for writing, replacing any file of that name once it is closed.
// 0, or nonzero when it cannot be created or what stands there may not be
// replaced.
int command_file_create(const char* name);

// Writes text, each "\n" as CR LF, as a DOS batch file ends its lines; the
// same for every back-end, over command_file_write_bytes. 0, or nonzero when
// a write failed.
int command_file_write(const char* text);

// Writes length bytes as they are. 0, or nonzero when the write failed, which
// the close then reports as well.
int command_file_write_bytes(const char* bytes, int length);

// 0 when everything written has reached the file; nonzero otherwise, and the old
// file, if any, is then left as it was where the host allows it.
int command_file_close(void);
