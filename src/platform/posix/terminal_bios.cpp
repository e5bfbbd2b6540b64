// A PC BIOS of the program's own over the terminal: video (10h) and equipment
// (11h) as every long-name host answers them, the keyboard (16h) from the
// terminal's bytes.
#include "platform/bios.h"
#include "platform/register_bytes.h"
#include "descriptor_bytes.h"
#include "pc_bios.h"
#include "terminal_mode.h"
#include "terminal_screen.h"

#include <unistd.h>

// Rows and columns reach the BIOS's caller as bytes.
static int side_byte(int side)
{
    return side > 0xFF ? 0xFF : side;
}

// A continue while the key is awaited draws the screen again from its cells;
// a change of size is told to the caller, which lays the screen out again,
// as an extended key of its own, and so is a press of the mouse, with its
// cell in DX as the cursor's position is reported.
static unsigned short read_keystroke(unsigned short* dx)
{
    take_raw_keys();
    unsigned short key = SCREEN_RESIZED_WORD;
    MouseCell press = {0, 0};
    if (!size_changed()) {
        DescriptorBytes input(STDIN_FILENO, redraw_wake_fd(), answer_wake);
        key = decode_key(input, &press);
    }
    if (key == SCREEN_RESIZED_WORD)
        take_new_size();
    if (key == MOUSE_PRESS_WORD)
        *dx = word(side_byte(press.row), side_byte(press.column));
    return key;
}

// Showing the cursor again ends the chooser's wait, and with it the raw keyboard.
int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
              unsigned short* flags)
{
    if (number == VIDEO_INTERRUPT && request_shows_cursor(*ax, *cx))
        stop_raw_keys();
    return answer_bios_call(number, ax, bx, cx, dx, flags, read_keystroke);
}
