// The PC BIOS's video, equipment and keyboard requests over a long-name host's text screen.
#include "pc_bios.h"

#include "text_screen.h"

#include "platform/bios.h"
#include "platform/register_bytes.h"

// Answers a BIOS interrupt from register values passed by pointer, writing results back through
// the same pointers. Video requests are chosen by AH and turned into calls on the text screen,
// which holds the cursor's position; its shape is remembered here, so a later query returns what
// was last set.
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
    // CX packs the top left corner and DX the bottom right, row in the high byte: DX = 184Fh means
    // row 24, column 79.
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
    // AH takes the width and AL the mode, so 80 columns give 5003h; BH becomes 0 and BL is kept.
    case GET_VIDEO_MODE:
        *ax = word(screen_size().columns, TEXT_MODE);  // at most 255 columns
        *bx = word(0, low_byte(*bx));
        break;
    }
}

// Applies the same hidden-bit test as set_cursor_shape, without changing anything: CX = 0607h
// shows the cursor, 2000h does not.
bool request_shows_cursor(unsigned short ax, unsigned short cx)
{
    return high_byte(ax) == SET_CURSOR_SHAPE && (high_byte(cx) & CURSOR_HIDDEN) == 0;
}

int answer_bios_call(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
                     unsigned short* flags, KeystrokeReader read_keystroke)
{
    // Outside 10h to 1Fh, registers and flags stay untouched; inside it, even an unhandled request
    // returns 0 with flags cleared.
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
