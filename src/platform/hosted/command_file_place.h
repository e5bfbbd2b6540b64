// The command file's place on a long-name host: RECDIR_COMMAND_FILE when set,
// else RECDIR$$.BAT here; and the listed files that are the command file.
// command_file_path, command_file_takes_bare_line and is_command_file of
// platform/command_file.h are these.
#pragma once

// True when RECDIR_COMMAND_FILE gives the command file's place.
bool command_file_place_given(void);
