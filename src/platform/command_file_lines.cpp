// The command file's lines as a DOS batch file has them: each line feed written as CR LF.
#include "platform/command_file.h"

enum { CHUNK_BYTES = 128 };

static bool starts_character(char byte)
{
    return ((unsigned char)byte & 0xC0) != 0x80;
}

// A chunk is written before it would fill, and only where a character of
// UTF-8 starts: a host may convert each chunk to the code page its
// interpreter reads. Every write is tried; the first failure is what counts.
int command_file_write(const char* text)
{
    char chunk[CHUNK_BYTES];
    int used = 0;
    int failed = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (used > CHUNK_BYTES - 2 || (starts_character(*p) && used > CHUNK_BYTES - 4)) {
            failed |= command_file_write_bytes(chunk, used);
            used = 0;
        }
        if (*p == '\n')
            chunk[used++] = '\r';
        chunk[used++] = *p;
    }
    if (used > 0)
        failed |= command_file_write_bytes(chunk, used);
    return failed != 0 ? 1 : 0;
}
