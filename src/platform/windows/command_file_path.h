// The command file's place on this host, and the one listed file that is it.
#pragma once

#include <string>

// True when the file name in the directory as the search lists it (its text
// with the separator at its end, or empty for the current directory) is the
// file that RECDIR_COMMAND_FILE names: a run never offers its own command file.
bool is_command_file(const std::wstring& directory, const std::string& name);
