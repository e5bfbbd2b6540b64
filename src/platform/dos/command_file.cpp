// The command file through DOS handles: create or truncate, write, close.
#include "platform/command_file.h"
#include "platform/runtime.h"
#include "file_handles.h"

// Keeps one DOS handle and one failure flag for the command file. Creating the file sets the
// handle and clears the flag, each write adds its own failure to the flag, and the close gives up
// the handle and reports a failed close or any earlier failed write.
enum { NO_HANDLE = -1 };

static int handle = NO_HANDLE;
static bool write_failed;

const char* command_file_path(void)
{
    return command_file_name;
}

bool is_command_file(const DirEntry* entry)
{
    return text_compare(entry->name, command_file_name) == 0;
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

int command_file_write_bytes(const char* bytes, int length)
{
    // Without a handle the test stops before DOS is called and counts as a failed write.
    write_failed |= handle == NO_HANDLE || write_file(handle, bytes, length) != 0;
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
