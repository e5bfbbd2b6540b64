// DirEntry as DOS lays it out: one 23-byte copy from the search area fills it.
#pragma once

// The find-data block's 32 bits.
using FileSize = long;

// The conversion that prints a size with format_text.
#define FILE_SIZE_CONVERSION "ld"

struct __attribute__((packed)) DirEntry {
    unsigned short attribute;
    unsigned short time;
    unsigned short date;
    FileSize size;
    char name[13];
};

static_assert(sizeof(DirEntry) == 23, "DirEntry must match the find-data block");
