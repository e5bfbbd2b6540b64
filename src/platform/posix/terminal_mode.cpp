// The terminal's mode and signals: raw keys and the mouse while the chooser waits, and the terminal put back on every way out.
#include "terminal_mode.h"
#include "run_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// Everything the handlers read, made ready before they can run.
struct SignalState {
    struct termios cooked_settings;
    struct termios raw_settings;
    volatile sig_atomic_t settings_saved;
    volatile sig_atomic_t keys_raw;       // from the first key until the cursor is shown
    volatile sig_atomic_t cursor_hidden;
    volatile sig_atomic_t mouse_reported;
    volatile sig_atomic_t screen_drawn;   // something was written to the screen
    volatile sig_atomic_t bottom_row_blank;
    volatile sig_atomic_t redraw_wanted;
    int wake_pipe[2];
    // Moves to the start of the bottom row, then starts a new line there.
    char below_screen[32];
    size_t bottom_row_move_length;
};

static SignalState state = {{}, {}, 0, 0, 0, 0, 0, 1, 0, {-1, -1}, {}, 0};

static const char mouse_on_sequence[] = "\033[?1000h\033[?1006h";
static const char mouse_off_sequence[] = "\033[?1006l\033[?1000l";

// Async-signal-safe, as the handlers need: only write, and errno is kept.
static void write_sequence(const char* sequence, size_t length)
{
    int saved = errno;
    ssize_t written = write(STDOUT_FILENO, sequence, length);
    (void)written;  // nothing better to do on a failed write to the terminal
    errno = saved;
}

// Async-signal-safe: true when the shell has taken the terminal, as after a
// stop (bg, or kill %1, which continues the job to end it). The run put the
// terminal back as it stopped, and leaves it to the shell: a change now would
// land under the shell's own line editor.
static bool terminal_taken()
{
    int saved = errno;
    bool taken = false;
    static const int terminals[] = {STDIN_FILENO, STDOUT_FILENO};
    for (int fd : terminals) {
        pid_t owner = tcgetpgrp(fd);
        if (owner > 0) {
            taken = owner != getpgrp();
            break;
        }
    }
    errno = saved;
    return taken;
}

// Async-signal-safe: a change of the terminal from outside its foreground
// stops the run with SIGTTOU, which a handler must not let happen half way
// (the shell may take the terminal at any moment); held back, the change is
// made instead.
static void hold_terminal_stops(sigset_t* saved)
{
    sigset_t tty_output;
    sigemptyset(&tty_output);
    sigaddset(&tty_output, SIGTTOU);
    sigprocmask(SIG_BLOCK, &tty_output, saved);
}

static void let_terminal_stops(const sigset_t* saved)
{
    sigprocmask(SIG_SETMASK, saved, nullptr);
}

// Async-signal-safe: puts the terminal back as the run found it.
static void restore_terminal()
{
    if (terminal_taken())
        return;
    int saved = errno;
    sigset_t mask;
    hold_terminal_stops(&mask);
    if (state.keys_raw && state.settings_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &state.cooked_settings);
    if (state.mouse_reported)
        write_sequence(mouse_off_sequence, sizeof mouse_off_sequence - 1);
    if (state.cursor_hidden)
        write_sequence(show_cursor_sequence, sizeof show_cursor_sequence - 1);
    let_terminal_stops(&mask);
    errno = saved;
}

// Async-signal-safe: the shell's prompt after the run comes below everything
// on the screen, not over the line the cursor was left on. On a blank bottom
// row the shell's own new line or report (sh and bash start a line after an
// interrupt) keeps the prompt off the rest; a new line of the run's as well
// would scroll one more line of the screen away.
static void leave_screen()
{
    if (!state.screen_drawn || terminal_taken())
        return;
    sigset_t mask;
    hold_terminal_stops(&mask);
    size_t length = state.bottom_row_move_length;
    write_sequence(state.below_screen, state.bottom_row_blank ? length : length + 2);
    let_terminal_stops(&mask);
}

// Async-signal-safe: the terminal as the chooser had it, after a stop.
static void reapply_terminal()
{
    int saved = errno;
    sigset_t mask;
    hold_terminal_stops(&mask);
    if (state.keys_raw && state.settings_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &state.raw_settings);
    if (state.mouse_reported)
        write_sequence(mouse_on_sequence, sizeof mouse_on_sequence - 1);
    if (state.cursor_hidden)
        write_sequence(hide_cursor_sequence, sizeof hide_cursor_sequence - 1);
    let_terminal_stops(&mask);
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

// Stops with the terminal as it was found and the cursor below the screen,
// where the shell's report of the stop does not cover it; on_continue
// changes it back and draws the screen again.
static void on_stop(int number)
{
    restore_terminal();
    leave_screen();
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
    state.redraw_wanted = 1;
    if (state.wake_pipe[1] >= 0) {
        char byte = 0;
        ssize_t written = write(state.wake_pipe[1], &byte, 1);
        (void)written;  // a full pipe wakes the reader all the same
    }
    errno = saved;
}

// What the terminal showed may be gone: the shell wrote over it while stopped.
// Continued in the background, the run leaves the terminal to the shell: an
// ending signal that came with the continue (kill %1) is handled after this
// and ends the run; otherwise (bg) the key reader wakes and stops to wait for
// the terminal.
static void on_continue(int)
{
    if (!terminal_taken())
        reapply_terminal();
    want_redraw();
}

static void on_resize(int)
{
    want_redraw();
}

static void prepare_leaving_move(int rows)
{
    int length = snprintf(state.below_screen, sizeof state.below_screen - 2, "\033[%d;1H", rows);
    memcpy(state.below_screen + length, "\r\n", 2);
    state.bottom_row_move_length = (size_t)length;
}

bool save_terminal_settings()
{
    if (state.settings_saved)
        return true;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &state.cooked_settings) != 0)
        return false;
    state.raw_settings = state.cooked_settings;
    state.raw_settings.c_lflag &= (tcflag_t) ~(ICANON | ECHO | ECHONL | IEXTEN);
    state.raw_settings.c_iflag &= (tcflag_t) ~(ICRNL | INLCR | IGNCR | IXON);
    state.raw_settings.c_cc[VMIN] = 1;
    state.raw_settings.c_cc[VTIME] = 0;
    state.settings_saved = 1;
    return true;
}

void guard_terminal(bool on_screen, int rows)
{
    static bool guarded = false;
    if (guarded)
        return;
    guarded = true;
    prepare_leaving_move(rows);
    if (pipe2(state.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        state.wake_pipe[0] = state.wake_pipe[1] = -1;
    atexit(restore_terminal);
    add_ending_step(restore_terminal);
    add_ending_step(leave_screen);
    catch_signal(SIGTSTP, on_stop);
    catch_signal(SIGCONT, on_continue);
    if (on_screen)
        catch_signal(SIGWINCH, on_resize);
}

void start_raw_keys()
{
    if (state.keys_raw || !state.settings_saved)
        return;
    state.keys_raw = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &state.raw_settings);
}

void stop_raw_keys()
{
    if (!state.keys_raw)
        return;
    tcsetattr(STDIN_FILENO, TCSANOW, &state.cooked_settings);
    state.keys_raw = 0;
}

// The handlers may run at any time: the ending signals and the stop are held
// back while what the handlers write changes.
static void hold_handlers(sigset_t* saved)
{
    block_ending_signals(saved);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
}

static void let_handlers_run(const sigset_t* saved)
{
    unblock_ending_signals(saved);
}

void start_mouse_reports()
{
    sigset_t saved;
    hold_handlers(&saved);
    if (!state.mouse_reported)
        write_sequence(mouse_on_sequence, sizeof mouse_on_sequence - 1);
    state.mouse_reported = 1;
    let_handlers_run(&saved);
}

void stop_mouse_reports()
{
    sigset_t saved;
    hold_handlers(&saved);
    if (state.mouse_reported)
        write_sequence(mouse_off_sequence, sizeof mouse_off_sequence - 1);
    state.mouse_reported = 0;
    let_handlers_run(&saved);
}

void note_screen_rows(int rows)
{
    sigset_t saved;
    hold_handlers(&saved);
    prepare_leaving_move(rows);
    let_handlers_run(&saved);
}

void note_cursor_hidden(bool hidden)
{
    state.cursor_hidden = hidden ? 1 : 0;
}

void note_screen_drawn()
{
    state.screen_drawn = 1;
}

void note_screen_given_up()
{
    state.screen_drawn = 0;
}

void note_bottom_row_blank(bool blank)
{
    state.bottom_row_blank = blank ? 1 : 0;
}

bool cursor_is_hidden()
{
    return state.cursor_hidden != 0;
}

int redraw_wake_fd()
{
    return state.wake_pipe[0];
}

bool take_redraw_request()
{
    char bytes[64];
    while (state.wake_pipe[0] >= 0 && read(state.wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (!state.redraw_wanted)
        return false;
    // Stopped as a program that needs the terminal is, until fg gives it
    // back and the continue puts the chooser's settings back on it.
    if (terminal_taken())
        raise(SIGTTOU);
    state.redraw_wanted = 0;
    return true;
}
