// What the POSIX search keeps of its last directory for the calls that come after it.
#pragma once

#include <string>

// The directory of the last search, open until the next one starts; -1 when
// there is none.
int search_directory_fd(void);

// That directory's host path.
const std::string& search_directory_path(void);
