// Screen and keyboard services over call_bios, the same for every back-end.
#include "platform/screen.h"
#include "platform/bios.h"
#include "platform/clamp.h"
#include "platform/display.h"
#include "platform/register_bytes.h"

enum {
    EQUIPMENT_MONOCHROME = 0x30,  // initial video mode 11b: 80 x 25 monochrome
    CURSOR_HIDDEN = 0x30,
    LAST_ROW = 24,
    LAST_COLUMN = 79,
    LAST_SCAN_LINE = 13,          // the monochrome character cell
    LAST_COLOUR_SCAN_LINE = 7,    // the colour adapter's eight-line cell
    TEXT_ATTRIBUTE = 7,           // light grey on black
};

static int display_page = 0;

static bool is_graphics_mode(int mode)
{
    return mode >= 4 && mode <= 6;
}

// The four words of one BIOS request, as the BIOS leaves them after it.
struct BiosWords {
    unsigned short ax;
    unsigned short bx;
    unsigned short cx;
    unsigned short dx;
};

static BiosWords call_interrupt(int number, unsigned short ax, unsigned short bx, unsigned short cx,
                                unsigned short dx)
{
    BiosWords words = { ax, bx, cx, dx };
    unsigned short flags = 0;
    call_bios(number, &words.ax, &words.bx, &words.cx, &words.dx, &flags);
    return words;
}

static BiosWords call_video(unsigned short ax, unsigned short bx, unsigned short cx, unsigned short dx)
{
    return call_interrupt(VIDEO_INTERRUPT, ax, bx, cx, dx);
}

// The screen is never taken to be smaller than the PC's, whatever the mode.
static int last_row(void)
{
    int rows = screen_rows();
    return rows - 1 > LAST_ROW ? rows - 1 : LAST_ROW;
}

static int video_columns(void)
{
    return high_byte(call_video(word(GET_VIDEO_MODE, 0), 0, 0, 0).ax);
}

static int last_column(void)
{
    int columns = video_columns();
    return columns - 1 > LAST_COLUMN ? columns - 1 : LAST_COLUMN;
}

void get_screen_size(int* rows, int* columns)
{
    *rows = screen_rows();
    *columns = video_columns();
}

int get_video_state(int* mode, int* columns, int* page)
{
    BiosWords video = call_video(word(GET_VIDEO_MODE, 0), 0, 0, 0);
    *mode = low_byte(video.ax);
    *columns = high_byte(video.ax);
    *page = high_byte(video.bx);

    BiosWords equipment = call_interrupt(EQUIPMENT_INTERRUPT, 0, 0, 0, 0);
    return (equipment.ax & EQUIPMENT_MONOCHROME) == EQUIPMENT_MONOCHROME ? 0 : 1;
}

int clear_screen(void)
{
    int mode = 0;
    int columns = 0;
    int page = 0;
    get_video_state(&mode, &columns, &page);
    int attribute = is_graphics_mode(mode) ? 0 : TEXT_ATTRIBUTE;
    scroll_window(0, attribute, 0, 0, last_row(), last_column(), 0);
    return 0;
}

int scroll_window(int lines, int attribute, int top, int left, int bottom, int right, int direction)
{
    int function = direction != 0 ? SCROLL_DOWN : SCROLL_UP;
    int mode = 0;
    int columns = 0;
    int page = 0;
    get_video_state(&mode, &columns, &page);
    top = clamp(top, 0, last_row());
    left = clamp(left, 0, columns - 1);
    bottom = clamp(bottom, top, last_row());
    right = clamp(right, left, columns - 1);
    // A negative count would reach the BIOS as a large one, which blanks too.
    if (lines > bottom - top || lines < 0)
        lines = 0;
    if (is_graphics_mode(mode))
        attribute = clamp(attribute, 0, 3);
    call_video(word(function, lines), word(attribute, 0), word(top, left), word(bottom, right));
    return 0;
}

int set_cursor_position(int row, int column)
{
    row = clamp(row, 0, last_row());
    column = clamp(column, 0, last_column());
    call_video(word(SET_CURSOR_POSITION, 0), word(display_page, 0), 0, word(row, column));
    return row * 256 + column;
}

int get_cursor_position(int* row, int* column)
{
    BiosWords cursor = call_video(word(GET_CURSOR_POSITION, 0), word(display_page, 0), 0, 0);
    *row = high_byte(cursor.dx);
    *column = low_byte(cursor.dx);
    return *row * 256 + *column;
}

// The colour adapter's cell has eight scan lines where monochrome has fourteen.
static int colour_scan_line(int line)
{
    return line > LAST_COLOUR_SCAN_LINE ? line * LAST_COLOUR_SCAN_LINE / LAST_SCAN_LINE : line;
}

int set_cursor_shape(bool hide, int start, int end)
{
    start = clamp(start, 0, LAST_SCAN_LINE);
    end = clamp(end, start, LAST_SCAN_LINE);
    int mode = 0;
    int columns = 0;
    int page = 0;
    if (get_video_state(&mode, &columns, &page)) {
        start = colour_scan_line(start);
        end = colour_scan_line(end);
    }
    if (hide)
        start |= CURSOR_HIDDEN;
    call_video(word(SET_CURSOR_SHAPE, 0), 0, word(start, end), 0);
    return hide;
}

int read_key(int* key)
{
    int row = 0;
    int column = 0;
    return read_event(key, &row, &column);
}

// A press of the mouse's button comes as SCAN_MOUSE_PRESS with the cell it
// was pressed on in DX, as the cursor's position is reported.
int read_event(int* key, int* row, int* column)
{
    BiosWords keystroke = call_interrupt(KEYBOARD_INTERRUPT, word(READ_KEYSTROKE, 0), 0, 0, 0);
    *row = high_byte(keystroke.dx);
    *column = low_byte(keystroke.dx);
    if (low_byte(keystroke.ax) != 0) {
        *key = low_byte(keystroke.ax);
        return 1;
    }
    *key = high_byte(keystroke.ax);
    return 0;
}

int set_display_page(int page)
{
    int mode = 0;
    int columns = 0;
    int current = 0;
    int colour = get_video_state(&mode, &columns, &current);
    if (!colour || mode > 3)
        page = 0;
    else
        page = clamp(page, 0, mode >= 2 ? 3 : 7);
    display_page = page;
    return page;
}

int current_display_page(void)
{
    return display_page;
}
