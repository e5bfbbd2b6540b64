// The terminal's screen as the program draws it: the cells kept, the terminal made to show them.
#include "terminal_screen.h"
#include "console_output.h"
#include "terminal_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

struct TerminalScreen {
    bool decided;
    bool present;  // standard output is a terminal
    ScreenCells cells;
};

static TerminalScreen terminal;

static const ScreenSize pc_size = {25, 80};
// The list, the prompt and the row below them need at least this much.
static const ScreenSize minimum_size = {10, 40};
// Rows and columns reach the BIOS as bytes.
static const int largest_side = 255;

static int clamp_side(int side, int low)
{
    return side < low ? low : side > largest_side ? largest_side : side;
}

// The terminal's own size; the PC's when it tells none.
static ScreenSize terminal_size()
{
    struct winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return pc_size;
    return ScreenSize{size.ws_row, size.ws_col};
}

static ScreenSize drawn_size(ScreenSize size)
{
    return ScreenSize{clamp_side(size.rows, minimum_size.rows), clamp_side(size.columns, minimum_size.columns)};
}

static bool below_minimum(ScreenSize size)
{
    return size.rows < minimum_size.rows || size.columns < minimum_size.columns;
}

// A dumb terminal, or one too small for the screen, gets the text alone.
static bool screen_wanted()
{
    if (isatty(STDOUT_FILENO) == 0)
        return false;
    const char* type = getenv("TERM");
    if (type == nullptr || *type == '\0' || strcmp(type, "dumb") == 0)
        return false;
    return !below_minimum(terminal_size());
}

static bool mouse_wanted()
{
    const char* setting = getenv("RECDIR_MOUSE");
    return setting == nullptr || strcmp(setting, "0") != 0;
}

static TerminalScreen* current_screen()
{
    if (!terminal.decided) {
        terminal.decided = true;
        terminal.present = screen_wanted();
        reset_cells(&terminal.cells, terminal.present ? drawn_size(terminal_size()) : pc_size);
    }
    return &terminal;
}

ScreenSize screen_size()
{
    return current_screen()->cells.size;
}

bool text_only_terminal()
{
    return !current_screen()->present && isatty(STDOUT_FILENO) != 0;
}

static void write_control(const char* sequence)
{
    if (!current_screen()->present)
        return;
    note_screen_drawn();
    write_output(sequence, (int)strlen(sequence));
}

static void write_cursor_move(Position to)
{
    char sequence[32];
    snprintf(sequence, sizeof sequence, "\033[%d;%dH", to.row + 1, to.column + 1);
    write_control(sequence);
}

// Kept for the handlers, which may not look at the cells.
static void note_bottom_row(const ScreenCells& cells)
{
    note_bottom_row_blank(row_is_blank(cells, cells.size.rows - 1));
}

bool text_is_painted()
{
    return !current_screen()->cells.at_stream;
}

void write_screen_text(const char* text, int length)
{
    TerminalScreen* s = current_screen();
    if (!s->present) {
        follow_text(&s->cells, text, length);
        if (s->cells.at_stream)
            write_output(text, length);
        return;
    }
    std::string shown;
    follow_text(&s->cells, text, length, &shown);
    if (length > 0)
        note_screen_drawn();
    note_bottom_row(s->cells);
    write_output(shown.data(), (int)shown.size());
}

void move_cursor(int row, int column)
{
    write_cursor_move(place_cursor(&current_screen()->cells, row, column));
}

Position cursor_position()
{
    return current_screen()->cells.cursor;
}

// Each row is placed on its own, so a row never runs into the next and the
// last cell of the bottom row does not scroll the screen; within a row, each
// run where the program placed the cursor is placed again.
static void redraw_window(Window window, bool after_clear)
{
    TerminalScreen* s = current_screen();
    if (!s->present)
        return;
    for (int row = window.top; row <= window.bottom; row++) {
        for (const RowRun& run : row_runs(s->cells, row, window.left, window.right, after_clear)) {
            write_cursor_move(Position{row, run.column});
            write_output(run.text.data(), (int)run.text.size());
        }
    }
    write_cursor_move(s->cells.cursor);
}

// The whole screen again from the cells, the cursor where it was and as it was.
static void redraw_screen()
{
    TerminalScreen* s = current_screen();
    if (!s->present)
        return;
    write_control("\033[2J");
    redraw_window(Window{0, 0, s->cells.size.rows - 1, s->cells.size.columns - 1}, true);
    if (s->cells.wrap_pending) {  // the terminal waits to wrap only after writing the last column
        Position start = character_start(s->cells, s->cells.cursor);
        const Cell& cell = cell_at(s->cells, start);
        write_cursor_move(start);
        write_output(cell.text.data(), (int)cell.text.size());
    }
    if (cursor_is_hidden())
        write_control(hide_cursor_sequence);
}

void scroll_screen(int lines, bool up, Window window)
{
    TerminalScreen* s = current_screen();
    if (!clamp_window(s->cells, &window))
        return;
    int height = window.bottom - window.top + 1;
    if (is_whole_screen(s->cells, window) && (lines == 0 || lines >= height)) {
        blank_screen(&s->cells);
        // The screen the program draws from here on is cut at its edge.
        s->cells.cut_at_edge = s->present;
        note_bottom_row_blank(true);
        write_control("\033[2J");
        return;
    }
    scroll_cells(&s->cells, lines, up, window);
    note_bottom_row(s->cells);
    redraw_window(window, false);
}

void set_cursor_visible(bool visible)
{
    TerminalScreen* s = current_screen();
    if (!s->present)
        return;
    if (visible) {
        s->cells.cut_at_edge = false;  // the messages after the chooser wrap as text does
        stop_mouse_reports();
        write_control(show_cursor_sequence);
        note_cursor_hidden(false);
    } else {
        guard_terminal(s->present, s->cells.size.rows);
        note_cursor_hidden(true);
        write_control(hide_cursor_sequence);
    }
}

void take_raw_keys()
{
    if (!save_terminal_settings())
        return;
    TerminalScreen* s = current_screen();
    guard_terminal(s->present, s->cells.size.rows);
    start_raw_keys();
    if (s->present && mouse_wanted())
        start_mouse_reports();
}

bool size_changed()
{
    TerminalScreen* s = current_screen();
    if (!s->present)
        return false;
    ScreenSize now = terminal_size();
    if (below_minimum(now))
        return true;
    now = drawn_size(now);
    return now.rows != s->cells.size.rows || now.columns != s->cells.size.columns;
}

// What the screen drew is of no use at a size it cannot be drawn at: the
// terminal is left blank, as the shell would leave it, for the text alone.
static void give_up_screen(TerminalScreen* s)
{
    stop_mouse_reports();
    write_control("\033[H\033[2J");
    write_control(show_cursor_sequence);
    note_cursor_hidden(false);
    note_screen_given_up();
    s->present = false;
    reset_cells(&s->cells, pc_size);
}

void take_new_size()
{
    TerminalScreen* s = current_screen();
    ScreenSize now = terminal_size();
    if (below_minimum(now)) {
        give_up_screen(s);
        return;
    }
    reset_cells(&s->cells, drawn_size(now));
    note_screen_rows(s->cells.size.rows);
    note_bottom_row_blank(true);
}

bool answer_wake()
{
    bool redraw = take_redraw_request();
    if (size_changed())
        return true;
    if (redraw)
        redraw_screen();
    return false;
}
