// The command file stream: one text file, created, written and closed once per run.
#pragma once

// In the current directory; the scan never offers it as a candidate.
inline constexpr char command_file_name[] = "RECDIR$$.BAT";

// The name the command file is written under: command_file_name, or the path
// the host's environment gives for it.
const char* command_file_path(void);

// True when a line that names no file (-L with nothing matched, the command
// word alone after a cancel) is written at this place, as DOS batch files
// expect of RECDIR$$.BAT. False where a program gave the place to run the
// line it finds there: nothing is written then.
bool command_file_takes_bare_line(void);

// Opens name for writing, replacing any file of that name once it is closed.
// 0, or nonzero when it cannot be created or what stands there may not be
// replaced.
int command_file_create(const char* name);

// Writes text, each "\n" as CR LF. 0, or nonzero when the write failed.
int command_file_write(const char* text);

// 0 when everything written has reached the file; nonzero otherwise, and the old
// file, if any, is then left as it was where the host allows it.
int command_file_close(void);
