// DirEntry as every long-name host fills it: the DOS fields, then the host's
// own name and whether a DOS attribute was read for it.
#pragma once

// The longest name Linux keeps, 255 bytes, and its terminator; as far as the
// core's loose matches reach (HOST_NAME_POSITIONS). A name longer in UTF-8 is
// never delivered.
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
    bool dos_attribute_read;    // the archive, hidden and system bits came from the host's stored DOS attribute
};
