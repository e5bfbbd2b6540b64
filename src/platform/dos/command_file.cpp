// The command file through DOS handles: create or truncate, write, close.
#include "platform/command_file.h"
#include "dos_calls.h"

enum { NO_HANDLE = -1, WRITE_CHUNK = 64 };

static int handle = NO_HANDLE;
static int write_failed;

int command_file_create(const char* name)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x3C00;
    registers.cx = 0;   // a normal file
    FarPointer path;
    make_far_pointer(name, &path);
    registers.dx = path.offset;
    int result = call_dos(&registers);
    if (result != 0)
        return result;
    handle = registers.ax;
    write_failed = 0;
    return 0;
}

// A short count means a full disk: DOS reports no error for it.
static int write_bytes(const char* bytes, int count)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4000;
    registers.bx = (unsigned short)handle;
    registers.cx = (unsigned short)count;
    FarPointer buffer;
    make_far_pointer(bytes, &buffer);
    registers.dx = buffer.offset;
    return call_dos(&registers) != 0 || registers.ax != count;
}

int command_file_write(const char* text)
{
    if (handle == NO_HANDLE) {
        write_failed = 1;
        return 1;
    }
    char chunk[WRITE_CHUNK];
    int used = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (used + 2 > WRITE_CHUNK) {
            write_failed |= write_bytes(chunk, used);
            used = 0;
        }
        if (*p == '\n')
            chunk[used++] = '\r';
        chunk[used++] = *p;
    }
    if (used > 0)
        write_failed |= write_bytes(chunk, used);
    return write_failed;
}

int command_file_close(void)
{
    if (handle == NO_HANDLE)
        return 1;
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x3E00;
    registers.bx = (unsigned short)handle;
    handle = NO_HANDLE;
    return (call_dos(&registers) != 0) | write_failed;
}
