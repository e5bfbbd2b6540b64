// The terminal's mode and signals: raw keys and mouse reports while the
// chooser waits, and every way out of the run (exit, an ending signal, a
// stop) leaving the terminal as it was found.
//
// A stop gives the shell the terminal cooked, with the cursor shown and below
// the screen; the continue takes it back. A continue, or a resize of a screen, may have lost
// what the terminal showed: it is asked to be drawn again through a pipe that
// wakes the key reader however the signal fell against its wait.
#pragma once

// The sequences that show and hide the terminal's cursor.
inline constexpr char show_cursor_sequence[] = "\033[?25h";
inline constexpr char hide_cursor_sequence[] = "\033[?25l";

// True when standard input is a terminal whose settings are kept to put back;
// the first call reads them.
bool save_terminal_settings();

// Once, before the terminal is first changed: the handlers go in, and the move
// below a screen of the rows, which they write on the way out, is made ready.
// on_screen: standard output is the terminal, whose resize asks for a redraw.
void guard_terminal(bool on_screen, int rows);

// Keys one at a time, unechoed; Ctrl-C and Ctrl-Z still signal, and output
// processing stays, so a line feed still starts a new line. Needs the settings
// saved and the terminal guarded.
void start_raw_keys();
void stop_raw_keys();

// The terminal's reports of the mouse's buttons and wheel (button tracking,
// 1000, in the SGR form, 1006), from now on until stopped, or the run stops
// or ends; a continued run has them again. Needs the terminal guarded.
void start_mouse_reports();
void stop_mouse_reports();

// What the handlers put back and where they leave the cursor, told as it changes.
void note_screen_rows(int rows);
void note_cursor_hidden(bool hidden);
void note_screen_drawn();
// The screen is given up for plain text: the way out leaves the cursor where the text ends.
void note_screen_given_up();
void note_bottom_row_blank(bool blank);
bool cursor_is_hidden();

// Readable when a redraw was asked for; -1 when no pipe could be made, and a
// redraw then waits for the next key.
int redraw_wake_fd();

// Empties the wake pipe; true when a redraw was asked for since the last call.
bool take_redraw_request();
