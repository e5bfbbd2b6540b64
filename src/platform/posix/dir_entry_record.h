// DirEntry as the POSIX search fills it: the DOS fields, then the host's own name and whether a DOS attribute was found.
#pragma once

enum { HOST_NAME_WIDTH = 256 };

struct DirEntry {
    unsigned short attribute;
    unsigned short time;
    unsigned short date;
    long size;                  // 64 bits here: a host file can pass 2 GB
    char name[13];              // upper-case 8.3 name, or the short alias
    char host_name[HOST_NAME_WIDTH];
    bool dos_attribute_read;    // the archive, hidden and system bits came from user.DOSATTRIB
};
