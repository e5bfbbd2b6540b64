// What the POSIX search keeps of its last directory for the calls that come after it.
#pragma once

// The directory of the last search, open until the next one starts; -1 when
// there is none.
int search_directory_fd(void);
