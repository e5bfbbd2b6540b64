// The one way down to the PC BIOS: a real software interrupt.
#include "platform/bios.h"
#include "dos_calls.h"

enum { FIRST_BIOS_INTERRUPT = 0x10, LAST_BIOS_INTERRUPT = 0x1F };

int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx,
              unsigned short* dx, unsigned short* flags)
{
    if (number < FIRST_BIOS_INTERRUPT || number > LAST_BIOS_INTERRUPT)
        return -1;
    BiosRegisters registers = { *ax, *bx, *cx, *dx, 0 };
    bios_interrupt(number, &registers);
    *ax = registers.ax;
    *bx = registers.bx;
    *cx = registers.cx;
    *dx = registers.dx;
    *flags = registers.flags;
    return registers.flags;
}
