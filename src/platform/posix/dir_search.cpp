// The file search over the host's directory listing.
#include "platform/dir_entry.h"

int find_first(const char*, int, DirEntry*) { return DOS_FILE_NOT_FOUND; }
int find_next(DirEntry*) { return DOS_NO_MORE_FILES; }
int entry_command_name(const DirEntry*, int, char* out, int) { out[0] = 0; return 0; }
