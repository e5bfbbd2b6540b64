// A PC BIOS of the program's own over the terminal: video (10h), equipment (11h), keyboard (16h).
//
// Each request is answered by the terminal's screen (cursor, window, cursor
// shape) or its keys; the BIOS itself keeps nothing but the cursor's scan
// lines, which a terminal has no use for.
#include "platform/bios.h"
#include "platform/register_bytes.h"
#include "descriptor_bytes.h"
#include "terminal_mode.h"
#include "terminal_screen.h"

#include <unistd.h>

enum {
    TEXT_MODE = 3,
    // Initial video mode 10b: an 80 x 25 colour adapter, nothing else fitted.
    EQUIPMENT_WORD = 0x0020,
    CURSOR_HIDDEN = 0x20,
    UNDERLINE_CURSOR_LINES = 0x0607,
};

static unsigned short cursor_lines = UNDERLINE_CURSOR_LINES;

// Showing the cursor again ends the chooser's wait, and with it the raw keyboard.
static void set_cursor_shape(unsigned short lines)
{
    cursor_lines = lines;
    bool visible = (high_byte(lines) & CURSOR_HIDDEN) == 0;
    if (visible)
        stop_raw_keys();
    set_cursor_visible(visible);
}

static void report_cursor(unsigned short* cx, unsigned short* dx)
{
    Position cursor = cursor_position();
    *dx = word(cursor.row, cursor.column);
    *cx = cursor_lines;
}

static void scroll(unsigned short ax, unsigned short cx, unsigned short dx)
{
    Window window = {high_byte(cx), low_byte(cx), high_byte(dx), low_byte(dx)};
    scroll_screen(low_byte(ax), high_byte(ax) == SCROLL_UP, window);
}

static void video_service(unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx)
{
    switch (high_byte(*ax)) {
    case SET_CURSOR_SHAPE:
        set_cursor_shape(*cx);
        break;
    case SET_CURSOR_POSITION:
        move_cursor(high_byte(*dx), low_byte(*dx));
        break;
    case GET_CURSOR_POSITION:
        report_cursor(cx, dx);
        break;
    case SCROLL_UP:
    case SCROLL_DOWN:
        scroll(*ax, *cx, *dx);
        break;
    case GET_VIDEO_MODE:
        *ax = word(screen_size().columns, TEXT_MODE);  // at most 255 columns
        *bx = word(0, low_byte(*bx));
        break;
    }
}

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

int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
              unsigned short* flags)
{
    if (number < 0x10 || number > 0x1F)
        return -1;
    if (number == VIDEO_INTERRUPT)
        video_service(ax, bx, cx, dx);
    else if (number == EQUIPMENT_INTERRUPT)
        *ax = EQUIPMENT_WORD;
    else if (number == KEYBOARD_INTERRUPT && high_byte(*ax) == READ_KEYSTROKE)
        *ax = read_keystroke(dx);
    *flags = 0;
    return 0;
}
