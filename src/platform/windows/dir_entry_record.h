// DirEntry as the Windows search fills it: the DOS fields, then the long name in UTF-8.
#pragma once

// A long name holds at most 255 UTF-16 units, each at most three bytes of UTF-8.
enum { HOST_NAME_WIDTH = 255 * 3 + 1 };

struct DirEntry {
    unsigned short attribute;
    unsigned short time;
    unsigned short date;
    long long size;             // long is 32 bits on Windows
    char name[13];              // upper-case 8.3 name, or the alias of the shared rule
    char host_name[HOST_NAME_WIDTH];
};

// The conversion that prints a size with format_text.
#define FILE_SIZE_CONVERSION "lld"
