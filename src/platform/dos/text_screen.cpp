// What the PC's BIOS does not report of its text screen: its 25 rows, the indicators' fixed column, and that it draws them.
#include "platform/display.h"

enum { PC_ROWS = 25 };

int screen_rows(void)
{
    return PC_ROWS;
}

// The DOS screen stays as DOS always drew it, byte for byte.
bool indicator_follows_line(void)
{
    return false;
}

bool indicators_as_text(void)
{
    return false;
}
