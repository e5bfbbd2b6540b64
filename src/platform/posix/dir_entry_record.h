// DirEntry as the POSIX search fills it: the DOS fields, then the host's own name and whether a DOS attribute was found.
#pragma once

enum { HOST_NAME_WIDTH = 256 };

// 64 bits on every host: a host file can pass 2 GB, and no size is cut.
using FileSize = long long;

// The conversion that prints a size with format_text.
#define FILE_SIZE_CONVERSION "lld"

struct DirEntry {
    unsigned short attribute;
    unsigned short time;
    unsigned short date;
    FileSize size;
    char name[13];              // upper-case 8.3 name, or the short alias
    char host_name[HOST_NAME_WIDTH];
    bool dos_attribute_read;    // the archive, hidden and system bits came from user.DOSATTRIB
};
