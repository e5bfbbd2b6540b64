// A PC BIOS of the program's own over the Windows console: video (10h), equipment (11h), keyboard (16h).
//
// Each request is answered by the console's screen (cursor, window, cursor
// shape) or its keys; the BIOS itself keeps nothing but the cursor's scan
// lines, which the console has no use for.
#include "platform/bios.h"
#include "platform/register_bytes.h"
#include "platform/screen.h"

#include "console_keys.h"
#include "console_screen.h"

enum {
    TEXT_MODE = 3,
    // Initial video mode 10b: an 80 x 25 colour adapter, nothing else fitted.
    EQUIPMENT_WORD = 0x0020,
    CURSOR_HIDDEN = 0x20,
    UNDERLINE_CURSOR_LINES = 0x0607,
};

static unsigned short cursor_lines = UNDERLINE_CURSOR_LINES;

static void set_cursor_shape(unsigned short lines)
{
    cursor_lines = lines;
    set_cursor_visible((high_byte(lines) & CURSOR_HIDDEN) == 0);
}

static void report_cursor(unsigned short* cx, unsigned short* dx)
{
    Position cursor = cursor_position();
    *dx = word(cursor.row, cursor.column);
    *cx = cursor_lines;
}

static void scroll(unsigned short ax, unsigned short cx, unsigned short dx)
{
    Window window = { high_byte(cx), low_byte(cx), high_byte(dx), low_byte(dx) };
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

// A change of the window's size is told to the caller, which lays the screen
// out again, as an extended key of its own.
static unsigned short read_key_word()
{
    unsigned short key = read_keystroke(size_changed);
    if (key == word(SCAN_SCREEN_RESIZED, 0))
        take_new_size();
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
        *ax = read_key_word();
    *flags = 0;
    return 0;
}
