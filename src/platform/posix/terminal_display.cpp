// What the terminal's screen tells beyond the PC's BIOS: its rows, that the right indicator moves past a long line,
// and whether it shows text alone.
#include "platform/display.h"
#include "terminal_screen.h"

int screen_rows(void)
{
    return screen_size().rows;
}

bool indicator_follows_line(void)
{
    return true;
}

bool indicators_as_text(void)
{
    return text_only_terminal();
}
