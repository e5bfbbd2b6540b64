// The command file's place on this host, and the one listed file that is it.
#pragma once

// True when RECDIR_COMMAND_FILE gives the command file's place.
bool command_file_place_given(void);

// True when host_name in the directory open as directory_fd is the file that
// RECDIR_COMMAND_FILE names: a run never offers its own command file.
bool is_command_file(int directory_fd, const char* host_name);
