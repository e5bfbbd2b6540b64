// The command file through DOS handles: create or truncate, write, close.
#include "platform/command_file.h"
#include "file_handles.h"

enum { NO_HANDLE = -1, WRITE_CHUNK = 64 };

static int handle = NO_HANDLE;
static bool write_failed;

const char* command_file_path(void)
{
    return command_file_name;
}

bool command_file_takes_bare_line(void)
{
    return true;
}

int command_file_create(const char* name)
{
    handle = create_file(name);
    if (handle == NO_HANDLE)
        return 1;
    write_failed = false;
    return 0;
}

int command_file_write(const char* text)
{
    if (handle == NO_HANDLE) {
        write_failed = true;
        return 1;
    }
    char chunk[WRITE_CHUNK];
    int used = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (used + 2 > WRITE_CHUNK) {
            write_failed |= write_file(handle, chunk, used) != 0;
            used = 0;
        }
        if (*p == '\n')
            chunk[used++] = '\r';
        chunk[used++] = *p;
    }
    if (used > 0)
        write_failed |= write_file(handle, chunk, used) != 0;
    return write_failed;
}

int command_file_close(void)
{
    if (handle == NO_HANDLE)
        return 1;
    bool failed = close_file(handle) != 0;
    handle = NO_HANDLE;
    return failed || write_failed;
}
