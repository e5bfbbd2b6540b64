// A PC BIOS of the program's own over the terminal.
#include "platform/bios.h"

int call_bios(int number, unsigned short*, unsigned short*, unsigned short*, unsigned short*, unsigned short* flags)
{
    if (number < 0x10 || number > 0x1F)
        return -1;
    *flags = 0;
    return 0;
}
