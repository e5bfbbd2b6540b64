// A PC BIOS of the program's own over the Windows console: video (10h) and
// equipment (11h) as every long-name host answers them, the keyboard (16h)
// from the console's input.
#include "platform/bios.h"
#include "platform/register_bytes.h"
#include "platform/screen.h"

#include "console_keys.h"
#include "console_screen.h"
#include "pc_bios.h"

// A change of the window's size is told to the caller, which lays the screen
// out again, as an extended key of its own, and so is a press of the mouse,
// with its cell on the screen in DX as the cursor's position is reported
// (the screen's rows and columns are bytes already).
static unsigned short read_key_word(unsigned short* dx)
{
    MouseCell press = { 0, 0 };
    unsigned short key = read_keystroke(size_changed, &press);
    if (key == SCREEN_RESIZED_WORD)
        take_new_size();
    if (key == MOUSE_PRESS_WORD) {
        Position cell = screen_cell_of(press.row, press.column);
        *dx = word(cell.row, cell.column);
    }
    return key;
}

int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
              unsigned short* flags)
{
    return answer_bios_call(number, ax, bx, cx, dx, flags, read_key_word);
}
