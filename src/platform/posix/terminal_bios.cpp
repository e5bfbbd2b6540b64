// A PC BIOS of the program's own over the terminal: video (10h), equipment (11h), keyboard (16h).
//
// The BIOS keeps the cursor and the 80 x 25 screen's contents itself, from
// every character the console writes and every cursor move, and never asks
// the terminal where its cursor is. After a stop or a resize, which may have
// lost what the terminal showed, the key reader draws it all again from there.
//
// Without a screen (standard output not a terminal) the output is the text
// stream alone: no escape sequence is written, and text written where the
// cursor was moved away from the end of the stream paints the screen (the
// chooser's indicators) and is dropped. A move back to the end of the stream
// lets text through again. The first move after the start, or after the whole
// screen was blanked, carries the stream with it: the banner's move home.
#include "platform/bios.h"
#include "console_output.h"
#include "key_decoder.h"
#include "run_signals.h"
#include "terminal_bios.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

enum {
    ROWS = 25,
    COLUMNS = 80,
    LAST_ROW = ROWS - 1,
    LAST_COLUMN = COLUMNS - 1,
    CELL_WIDTH = 4,  // one character of UTF-8
    TEXT_MODE = 3,
    // Initial video mode 10b: an 80 x 25 colour adapter, nothing else fitted.
    EQUIPMENT_WORD = 0x0020,
    CURSOR_HIDDEN = 0x20,
    UNDERLINE_CURSOR_LINES = 0x0607,
    TAB_WIDTH = 8,
};

struct Cell {
    char bytes[CELL_WIDTH];
    int length;
};

struct Position {
    int row;
    int column;
};

struct TerminalScreen {
    bool decided;
    bool present;        // standard output is a terminal
    Position cursor;
    bool wrap_pending;   // a character was written in the last column
    Position last_written;
    Cell cells[ROWS][COLUMNS];
    unsigned short cursor_lines;
    // Without a screen: where the text stream stands while the cursor is away.
    bool stream_placed;
    bool at_stream;
    Position stream_end;
};

static TerminalScreen screen;

static const char show_cursor[] = "\033[?25h";
static const char hide_cursor[] = "\033[?25l";

// The terminal's settings, as the signal handlers reach them.
static struct termios cooked_settings;
static struct termios raw_settings;
static volatile sig_atomic_t settings_saved = 0;
static volatile sig_atomic_t keys_awaited = 0;     // raw from the first key until the cursor is shown
static volatile sig_atomic_t cursor_hidden = 0;
static volatile sig_atomic_t screen_drawn = 0;     // something was written to the screen
// Set by a continue or a resize; the key reader draws the screen again. The
// pipe wakes the reader, however the signal fell against its wait.
static volatile sig_atomic_t redraw_wanted = 0;
static int wake_pipe[2] = {-1, -1};
// Moves to the start of the bottom row, then starts a new line there; ready
// before a handler needs it.
static char below_screen[32];
static size_t bottom_row_move_length = 0;
static volatile sig_atomic_t bottom_row_blank = 1;

static void blank_cells(int top, int left, int bottom, int right)
{
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++)
            screen.cells[row][column] = Cell{{' '}, 1};
}

static TerminalScreen* current_screen()
{
    if (!screen.decided) {
        screen.decided = true;
        screen.present = isatty(STDOUT_FILENO) != 0;
        screen.cursor_lines = UNDERLINE_CURSOR_LINES;
        screen.at_stream = true;
        blank_cells(0, 0, LAST_ROW, LAST_COLUMN);
    }
    return &screen;
}

static void write_control(const char* sequence)
{
    if (!current_screen()->present)
        return;
    screen_drawn = 1;
    write_output(sequence, (int)strlen(sequence));
}

// The length of the sequence, which always fits in 32 bytes.
static int format_cursor_move(Position to, char* sequence, size_t room)
{
    return snprintf(sequence, room, "\033[%d;%dH", to.row + 1, to.column + 1);
}

static void write_cursor_move(Position to)
{
    char sequence[32];
    format_cursor_move(to, sequence, sizeof sequence);
    write_control(sequence);
}

// Async-signal-safe, as the handlers need: only write, and errno is kept.
static void write_sequence(const char* sequence, size_t length)
{
    int saved = errno;
    ssize_t written = write(STDOUT_FILENO, sequence, length);
    (void)written;  // nothing better to do on a failed write to the terminal
    errno = saved;
}

// Async-signal-safe: puts the terminal back as the run found it.
static void restore_terminal()
{
    int saved = errno;
    if (keys_awaited && settings_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &cooked_settings);
    if (cursor_hidden)
        write_sequence(show_cursor, sizeof show_cursor - 1);
    errno = saved;
}

// Async-signal-safe: the shell's prompt after the run comes below everything
// on the screen, not over the line the cursor was left on. On a blank bottom
// row the shell's own new line or report (sh and bash start a line after an
// interrupt) keeps the prompt off the rest; a new line of the run's as well
// would scroll one more line of the screen away.
static void leave_screen()
{
    if (screen_drawn)
        write_sequence(below_screen, bottom_row_blank ? bottom_row_move_length : bottom_row_move_length + 2);
}

// Async-signal-safe: the terminal as the chooser had it, after a stop.
static void reapply_terminal()
{
    int saved = errno;
    if (keys_awaited && settings_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
    if (cursor_hidden)
        write_sequence(hide_cursor, sizeof hide_cursor - 1);
    errno = saved;
}

static void catch_signal(int number, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

// Stops with the terminal as it was found; on_continue changes it back.
static void on_stop(int number)
{
    restore_terminal();
    signal(number, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(number);  // stops here until continued
    catch_signal(number, on_stop);
}

// Async-signal-safe: has the key reader draw the screen again.
static void want_redraw()
{
    int saved = errno;
    redraw_wanted = 1;
    if (wake_pipe[1] >= 0) {
        char byte = 0;
        ssize_t written = write(wake_pipe[1], &byte, 1);
        (void)written;  // a full pipe wakes the reader all the same
    }
    errno = saved;
}

// What the terminal showed may be gone: the shell wrote over it while stopped.
static void on_continue(int)
{
    reapply_terminal();
    want_redraw();
}

static void on_resize(int)
{
    want_redraw();
}

// What the handlers write and wake the key reader with, made before they can run.
static void prepare_screen_signals()
{
    int length = format_cursor_move(Position{LAST_ROW, 0}, below_screen, sizeof below_screen - 2);
    memcpy(below_screen + length, "\r\n", 2);
    bottom_row_move_length = (size_t)length;
    if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        wake_pipe[0] = wake_pipe[1] = -1;  // then a redraw waits for the next key
}

// Once, before the terminal is first changed: every way out restores it.
static void guard_terminal()
{
    static bool guarded = false;
    if (guarded)
        return;
    guarded = true;
    prepare_screen_signals();
    atexit(restore_terminal);
    add_ending_step(restore_terminal);
    add_ending_step(leave_screen);
    catch_signal(SIGTSTP, on_stop);
    catch_signal(SIGCONT, on_continue);
    if (current_screen()->present)
        catch_signal(SIGWINCH, on_resize);
}

// Keys one at a time, unechoed; Ctrl-C and Ctrl-Z still signal, and output
// processing stays, so a line feed still starts a new line.
static void await_keys()
{
    if (keys_awaited || !isatty(STDIN_FILENO))
        return;
    if (!settings_saved) {
        if (tcgetattr(STDIN_FILENO, &cooked_settings) != 0)
            return;
        raw_settings = cooked_settings;
        raw_settings.c_lflag &= (tcflag_t) ~(ICANON | ECHO | ECHONL | IEXTEN);
        raw_settings.c_iflag &= (tcflag_t) ~(ICRNL | INLCR | IGNCR | IXON);
        raw_settings.c_cc[VMIN] = 1;
        raw_settings.c_cc[VTIME] = 0;
        settings_saved = 1;
    }
    guard_terminal();
    keys_awaited = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
}

static void stop_awaiting_keys()
{
    if (!keys_awaited)
        return;
    tcsetattr(STDIN_FILENO, TCSANOW, &cooked_settings);
    keys_awaited = 0;
}

// Showing the cursor again ends the chooser's wait, and with it the raw keyboard.
static void set_cursor_visible(bool visible)
{
    if (visible)
        stop_awaiting_keys();
    if (!current_screen()->present)
        return;
    if (visible) {
        write_control(show_cursor);
        cursor_hidden = 0;
    } else {
        guard_terminal();
        cursor_hidden = 1;
        write_control(hide_cursor);
    }
}

// Kept for the handlers, which may not look at the cells.
static void note_bottom_row(const TerminalScreen* s)
{
    for (const Cell& cell : s->cells[LAST_ROW]) {
        if (cell.length != 1 || cell.bytes[0] != ' ') {
            bottom_row_blank = 0;
            return;
        }
    }
    bottom_row_blank = 1;
}

static bool same_position(Position a, Position b)
{
    return a.row == b.row && a.column == b.column;
}

static void move_cursor(int row, int column)
{
    TerminalScreen* s = current_screen();
    if (row > LAST_ROW)
        row = LAST_ROW;
    if (column > LAST_COLUMN)
        column = LAST_COLUMN;
    Position to = {row, column};
    if (s->at_stream && s->stream_placed)
        s->stream_end = s->cursor;
    s->at_stream = !s->stream_placed || same_position(to, s->stream_end);
    s->stream_placed = true;
    s->cursor = to;
    s->wrap_pending = false;
    write_cursor_move(to);
}

// The whole screen moves up a line when a line feed leaves the last row.
static void line_feed(TerminalScreen* s)
{
    s->cursor.column = 0;
    if (s->cursor.row < LAST_ROW) {
        s->cursor.row++;
        return;
    }
    for (int row = 0; row < LAST_ROW; row++)
        for (int column = 0; column < COLUMNS; column++)
            s->cells[row][column] = s->cells[row + 1][column];
    blank_cells(LAST_ROW, 0, LAST_ROW, LAST_COLUMN);
}

// A terminal keeps the cursor in the last column after a character there and
// wraps only when the next one comes, and so does this BIOS.
static void put_character(TerminalScreen* s, char byte)
{
    if (s->wrap_pending) {
        line_feed(s);
        s->wrap_pending = false;
    }
    s->cells[s->cursor.row][s->cursor.column] = Cell{{byte}, 1};
    s->last_written = s->cursor;
    if (s->cursor.column == LAST_COLUMN)
        s->wrap_pending = true;
    else
        s->cursor.column++;
}

static void follow_byte(TerminalScreen* s, unsigned char byte)
{
    switch (byte) {
    case '\r':
        s->cursor.column = 0;
        s->wrap_pending = false;
        return;
    case '\n':  // the terminal's output processing returns the carriage too
        line_feed(s);
        s->wrap_pending = false;
        return;
    case '\b':
        if (s->cursor.column > 0 && !s->wrap_pending)
            s->cursor.column--;
        s->wrap_pending = false;
        return;
    case '\t':
        s->cursor.column = (s->cursor.column / TAB_WIDTH + 1) * TAB_WIDTH;
        if (s->cursor.column > LAST_COLUMN)
            s->cursor.column = LAST_COLUMN;
        return;
    }
    if (byte >= 0x80 && byte <= 0xBF) {  // a UTF-8 character's later bytes share its cell
        Cell* cell = &s->cells[s->last_written.row][s->last_written.column];
        if (cell->length < CELL_WIDTH)
            cell->bytes[cell->length++] = (char)byte;
        return;
    }
    if (byte >= 0x20 && byte != 0x7F)
        put_character(s, (char)byte);
}

bool console_text_is_painted()
{
    return !current_screen()->at_stream;
}

bool follow_console_text(const char* text, int length)
{
    TerminalScreen* s = current_screen();
    for (int at = 0; at < length; at++)
        follow_byte(s, (unsigned char)text[at]);
    if (s->present && length > 0)
        screen_drawn = 1;
    note_bottom_row(s);
    return s->present || s->at_stream;
}

// Each row is placed on its own, so a row never runs into the next and the
// last cell of the bottom row does not scroll the screen.
static void redraw_window(int top, int left, int bottom, int right)
{
    TerminalScreen* s = current_screen();
    if (!s->present)
        return;
    for (int row = top; row <= bottom; row++) {
        char text[COLUMNS * CELL_WIDTH];
        int used = 0;
        for (int column = left; column <= right; column++) {
            const Cell& cell = s->cells[row][column];
            memcpy(text + used, cell.bytes, (size_t)cell.length);
            used += cell.length;
        }
        write_cursor_move(Position{row, left});
        write_output(text, used);
    }
    write_cursor_move(s->cursor);
}

// The whole screen again from the cells, the cursor where it was and as it was.
static void redraw_screen()
{
    TerminalScreen* s = current_screen();
    if (!s->present)
        return;
    write_control("\033[2J");
    redraw_window(0, 0, LAST_ROW, LAST_COLUMN);
    if (s->wrap_pending) {  // the terminal waits to wrap only after writing the last column
        const Cell& cell = s->cells[s->cursor.row][s->cursor.column];
        write_output(cell.bytes, cell.length);
    }
    if (cursor_hidden)
        write_control(hide_cursor);
}

// Called by the key reader when the wake pipe has something in it.
static void answer_wake()
{
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (!redraw_wanted)
        return;
    redraw_wanted = 0;
    redraw_screen();
}

// Scrolls the window by lines, up or down; 0 lines, or as many as it has,
// blank it. The cursor stays where it is.
static void scroll_window_cells(int lines, bool up, int top, int left, int bottom, int right)
{
    TerminalScreen* s = current_screen();
    if (bottom > LAST_ROW)
        bottom = LAST_ROW;
    if (right > LAST_COLUMN)
        right = LAST_COLUMN;
    if (top > bottom || left > right)
        return;
    int height = bottom - top + 1;
    if (lines == 0 || lines >= height)
        lines = height;
    if (top == 0 && left == 0 && bottom == LAST_ROW && right == LAST_COLUMN && lines == height) {
        blank_cells(0, 0, LAST_ROW, LAST_COLUMN);
        bottom_row_blank = 1;
        s->stream_placed = false;  // an empty screen: the stream goes on where the next move puts it
        s->at_stream = true;
        write_control("\033[2J");
        return;
    }
    for (int step = 0; step < height; step++) {
        int row = up ? top + step : bottom - step;
        int from = up ? row + lines : row - lines;
        for (int column = left; column <= right; column++) {
            if (from >= top && from <= bottom)
                s->cells[row][column] = s->cells[from][column];
            else
                s->cells[row][column] = Cell{{' '}, 1};
        }
    }
    note_bottom_row(s);
    redraw_window(top, left, bottom, right);
}

static int high_byte(unsigned short word)
{
    return word >> 8;
}

static int low_byte(unsigned short word)
{
    return word & 0xFF;
}

static unsigned short word_of(int high, int low)
{
    return (unsigned short)((high & 0xFF) << 8 | (low & 0xFF));
}

static void video_service(unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx)
{
    TerminalScreen* s = current_screen();
    switch (high_byte(*ax)) {
    case 0x01:
        s->cursor_lines = *cx;
        // The shape stays as the user's terminal has it; only hidden or shown.
        set_cursor_visible((high_byte(*cx) & CURSOR_HIDDEN) == 0);
        break;
    case 0x02:
        move_cursor(high_byte(*dx), low_byte(*dx));
        break;
    case 0x03:
        *dx = word_of(s->cursor.row, s->cursor.column);
        *cx = s->cursor_lines;
        break;
    case 0x06:
    case 0x07:
        scroll_window_cells(low_byte(*ax), high_byte(*ax) == 0x06, high_byte(*cx), low_byte(*cx),
                            high_byte(*dx), low_byte(*dx));
        break;
    case 0x0F:
        *ax = word_of(COLUMNS, TEXT_MODE);
        *bx = word_of(0, low_byte(*bx));
        break;
    }
}

static unsigned short read_keystroke()
{
    await_keys();
    DescriptorBytes input(STDIN_FILENO, wake_pipe[0], answer_wake);
    return decode_key(input);
}

int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
              unsigned short* flags)
{
    if (number < 0x10 || number > 0x1F)
        return -1;
    if (number == 0x10)
        video_service(ax, bx, cx, dx);
    else if (number == 0x11)
        *ax = EQUIPMENT_WORD;
    else if (number == 0x16 && high_byte(*ax) == 0x00)
        *ax = read_keystroke();
    *flags = 0;
    return 0;
}
