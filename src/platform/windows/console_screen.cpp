// The console's screen as the program draws it: the window through the console buffer's calls, or the text stream.
#include "console_screen.h"

#include "standard_output.h"

#include "platform/clamp.h"

namespace {

const ScreenSize pc_size = { 25, 80 };
// The list, the prompt and the row below them need at least this much.
const ScreenSize minimum_size = { 10, 40 };
// Rows and columns reach the BIOS as bytes.
const int largest_side = 255;

struct ConsoleScreen {
    bool decided;
    bool present;                      // standard output is a console of the minimum size or more
    HANDLE output;
    DWORD found_mode;                  // as the run found them, put back at its end
    CONSOLE_CURSOR_INFO found_cursor;
    WORD attributes;                   // of the blanks the screen is cleared to
    bool cursor_hidden;
    // Where the text stream ends; without a screen also what it shows.
    ScreenCells cells;
};

ConsoleScreen console;

int clamp_side(int side, int low)
{
    return side < low ? low : side > largest_side ? largest_side : side;
}

ScreenSize window_extent(const SMALL_RECT& window)
{
    return ScreenSize{ window.Bottom - window.Top + 1, window.Right - window.Left + 1 };
}

bool read_window(SMALL_RECT* window, COORD* cursor = nullptr)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(console.output, &info))
        return false;
    *window = info.srWindow;
    if (cursor != nullptr)
        *cursor = info.dwCursorPosition;
    return true;
}

ConsoleScreen* current_screen()
{
    if (console.decided)
        return &console;
    console.decided = true;
    console.output = GetStdHandle(STD_OUTPUT_HANDLE);
    ScreenSize size = pc_size;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (output_is_console() && GetConsoleScreenBufferInfo(console.output, &info)) {
        ScreenSize extent = window_extent(info.srWindow);
        console.present = extent.rows >= minimum_size.rows && extent.columns >= minimum_size.columns;
        console.attributes = info.wAttributes;
        GetConsoleMode(console.output, &console.found_mode);
        if (!GetConsoleCursorInfo(console.output, &console.found_cursor))
            console.found_cursor = CONSOLE_CURSOR_INFO{ 25, TRUE };
        if (console.present)
            size = window_screen_size(info.srWindow);
    }
    reset_cells(&console.cells, size);
    return &console;
}

// A cell of the buffer from the window's corner, kept on the screen.
Position on_screen(const SMALL_RECT& window, int buffer_row, int buffer_column)
{
    ScreenSize size = console.cells.size;
    return Position{ clamp(buffer_row - window.Top, 0, size.rows - 1),
                     clamp(buffer_column - window.Left, 0, size.columns - 1) };
}

Position console_cursor()
{
    SMALL_RECT window;
    COORD cursor;
    if (!read_window(&window, &cursor))
        return Position{ 0, 0 };
    return on_screen(window, cursor.Y, cursor.X);
}

// The console wraps a line at the window's edge unless told not to; the
// screen the program draws cuts its lines there instead, as the PC's did.
void cut_at_edge(bool cut)
{
    DWORD mode = cut ? console.found_mode & ~(DWORD)ENABLE_WRAP_AT_EOL_OUTPUT : console.found_mode;
    SetConsoleMode(console.output, mode);
}

SMALL_RECT on_console(const SMALL_RECT& window, Window part)
{
    return SMALL_RECT{ (SHORT)(window.Left + part.left), (SHORT)(window.Top + part.top),
                       (SHORT)(window.Left + part.right), (SHORT)(window.Top + part.bottom) };
}

void blank_cells(const SMALL_RECT& rectangle)
{
    DWORD width = (DWORD)(rectangle.Right - rectangle.Left + 1);
    for (SHORT row = rectangle.Top; row <= rectangle.Bottom; row++) {
        DWORD done = 0;
        COORD at = { rectangle.Left, row };
        FillConsoleOutputCharacterW(console.output, L' ', width, at, &done);
        FillConsoleOutputAttribute(console.output, console.attributes, width, at, &done);
    }
}

// The lines leaving the rectangle are dropped, and those it gains are blank.
void scroll_cells_on_console(const SMALL_RECT& rectangle, int lines, bool up)
{
    SMALL_RECT moved = rectangle;
    COORD to = { rectangle.Left, rectangle.Top };
    if (up) {
        moved.Top = (SHORT)(moved.Top + lines);
    } else {
        moved.Bottom = (SHORT)(moved.Bottom - lines);
        to.Y = (SHORT)(to.Y + lines);
    }
    CHAR_INFO blank;
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = console.attributes;
    ScrollConsoleScreenBufferW(console.output, &moved, &rectangle, to, &blank);
}

} // namespace

ScreenSize window_screen_size(const SMALL_RECT& window)
{
    ScreenSize extent = window_extent(window);
    return ScreenSize{ clamp_side(extent.rows, minimum_size.rows), clamp_side(extent.columns, minimum_size.columns) };
}

ScreenSize screen_size()
{
    return current_screen()->cells.size;
}

bool text_is_painted()
{
    return !current_screen()->cells.at_stream;
}

// The console itself keeps what it shows; only the text stream is followed.
void write_screen_text(const char* text, int length)
{
    ConsoleScreen* s = current_screen();
    if (!s->present)
        follow_text(&s->cells, text, length);
    if (s->present || s->cells.at_stream)
        write_output(text, length);
}

// The shared cell model follows where the text stream ends: on a console it
// learns the cursor from the console before each move.
void move_cursor(int row, int column)
{
    ConsoleScreen* s = current_screen();
    if (s->present)
        s->cells.cursor = console_cursor();
    Position to = place_cursor(&s->cells, row, column);
    SMALL_RECT window;
    if (!s->present || !read_window(&window))
        return;
    SetConsoleCursorPosition(s->output, COORD{ (SHORT)(window.Left + to.column), (SHORT)(window.Top + to.row) });
}

Position screen_cell_of(int buffer_row, int buffer_column)
{
    ConsoleScreen* s = current_screen();
    SMALL_RECT window;
    if (!s->present || !read_window(&window))
        return Position{ 0, 0 };
    return on_screen(window, buffer_row, buffer_column);
}

Position cursor_position()
{
    ConsoleScreen* s = current_screen();
    return s->present ? console_cursor() : s->cells.cursor;
}

void scroll_screen(int lines, bool up, Window window)
{
    ConsoleScreen* s = current_screen();
    if (!clamp_window(s->cells, &window))
        return;
    int height = window.bottom - window.top + 1;
    bool blanked = lines == 0 || lines >= height;
    bool whole_screen = blanked && is_whole_screen(s->cells, window);
    if (whole_screen)
        blank_screen(&s->cells);
    else
        scroll_cells(&s->cells, lines, up, window);
    SMALL_RECT console_window;
    if (!s->present || !read_window(&console_window))
        return;
    SMALL_RECT rectangle = on_console(console_window, window);
    if (blanked)
        blank_cells(rectangle);
    else
        scroll_cells_on_console(rectangle, lines, up);
    if (whole_screen)
        cut_at_edge(true);
}

void set_cursor_visible(bool visible)
{
    ConsoleScreen* s = current_screen();
    if (!s->present)
        return;
    CONSOLE_CURSOR_INFO cursor = s->found_cursor;
    cursor.bVisible = visible;
    SetConsoleCursorInfo(s->output, &cursor);
    s->cursor_hidden = !visible;
    if (visible)
        cut_at_edge(false);  // the messages after the chooser wrap as text does
}

bool size_changed()
{
    ConsoleScreen* s = current_screen();
    SMALL_RECT window;
    if (!s->present || !read_window(&window))
        return false;
    ScreenSize now = window_screen_size(window);
    return now.rows != s->cells.size.rows || now.columns != s->cells.size.columns;
}

void take_new_size()
{
    ConsoleScreen* s = current_screen();
    SMALL_RECT window;
    if (s->present && read_window(&window))
        reset_cells(&s->cells, window_screen_size(window));
}

void restore_console(bool below_screen)
{
    if (!console.decided || !console.present)
        return;
    SetConsoleCursorInfo(console.output, &console.found_cursor);
    SetConsoleMode(console.output, console.found_mode);
    SMALL_RECT window;
    if (below_screen && console.cursor_hidden && read_window(&window))
        SetConsoleCursorPosition(console.output,
                                 COORD{ window.Left, (SHORT)(window.Top + console.cells.size.rows - 1) });
}
