// Register blocks, far addresses and the disk transfer address over call_dos.
#include "dos_calls.h"

// Builds register blocks and far addresses from the current segment registers, and reads or sets
// the disk transfer address through them. Each request starts from clear_registers, so that DS and
// ES hold real segments before its own words go in.
int clear_registers(RegisterBlock* registers)
{
    unsigned short code, stack, data, extra;
    read_segments(&code, &stack, &data, &extra);
    registers->ax = 0;
    registers->bx = 0;
    registers->cx = 0;
    registers->dx = 0;
    registers->si = 0;
    registers->di = 0;
    registers->ds = data;
    registers->es = extra;
    return 0;
}

void make_far_pointer(const void* object, FarPointer* pointer)
{
    unsigned short code, stack, data, extra;
    read_segments(&code, &stack, &data, &extra);
    // In the tiny model a data object's address is its offset in the data segment.
    pointer->offset = (unsigned short)(unsigned long)object;
    pointer->segment = data;
}

int far_copy(const FarPointer* source, const FarPointer* destination, unsigned short count)
{
    copy_far_bytes(source->segment, source->offset, destination->segment, destination->offset, count);
    return 0;
}

int set_dta(const FarPointer* address)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x1A00;
    // Replaces the data segment from clear_registers: function 1Ah takes the address in DS:DX, and
    // one saved by get_dta may lie in another segment.
    registers.ds = address->segment;
    registers.dx = address->offset;
    return call_dos(&registers);
}

int get_dta(FarPointer* address)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x2F00;
    int result = call_dos(&registers);
    // Function 2Fh answers in ES:BX, and call_dos stores both words back.
    address->offset = registers.bx;
    address->segment = registers.es;
    return result;
}
