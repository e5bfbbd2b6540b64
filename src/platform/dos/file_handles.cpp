// Files through DOS handles.
#include "file_handles.h"
#include "dos_calls.h"

// Turns each file operation into one INT 21h request on a freshly cleared register block. The
// handle create_file returns is what the later write and close pass in BX.
int create_file(const char* name)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x3C00;
    registers.cx = 0;   // a normal file
    FarPointer path;
    make_far_pointer(name, &path);
    registers.dx = path.offset;
    return call_dos(&registers) == 0 ? registers.ax : -1;
}

int write_file(int handle, const void* bytes, int count)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4000;
    registers.bx = (unsigned short)handle;
    registers.cx = (unsigned short)count;
    FarPointer buffer;
    make_far_pointer(bytes, &buffer);
    registers.dx = buffer.offset;
    // A full disk leaves the carry clear, so the count in ax is compared too: 100 of 128 bytes
    // gives 1.
    return call_dos(&registers) != 0 || registers.ax != count;
}

int close_file(int handle)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x3E00;
    registers.bx = (unsigned short)handle;
    return call_dos(&registers);
}
