// Files through DOS handles: create or truncate (3Ch), write (40h), close (3Eh).
#pragma once

// A handle for a new or emptied normal file, or -1.
int create_file(const char* name);

// 0 when all count bytes were written; a short count means a full disk, for
// which DOS reports no error of its own.
int write_file(int handle, const void* bytes, int count);

// 0, or the DOS error code.
int close_file(int handle);
