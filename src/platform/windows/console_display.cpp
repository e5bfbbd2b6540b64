// What the console's screen tells beyond the PC's BIOS: its rows, that the right indicator moves past a long line,
// and that it never shows text alone.
#include "platform/display.h"

#include "console_screen.h"

int screen_rows(void)
{
    return screen_size().rows;
}

bool indicator_follows_line(void)
{
    return true;
}

// A console places its cursor wherever it is asked to; output that is no
// console shows no indicators at all.
bool indicators_as_text(void)
{
    return false;
}
