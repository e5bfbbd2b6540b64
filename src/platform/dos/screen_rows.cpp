// The rows of the PC's text screen.
#include "platform/bios.h"

enum { PC_ROWS = 25 };

int screen_rows(void)
{
    return PC_ROWS;
}
