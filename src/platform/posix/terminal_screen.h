// The terminal's screen as the program draws it: the one owner of what is
// written to a terminal. It keeps the cells of what is shown, never asks the
// terminal where its cursor is, and can draw it all again from them.
//
// Without a screen (standard output not a terminal) the output is the text
// stream alone: no escape sequence is written, and text written where the
// cursor was moved away from the end of the stream paints the screen (the
// chooser's indicators) and is dropped. A move back to the end of the stream
// lets text through again. The first move after the start, or after the whole
// screen was blanked, carries the stream with it: the banner's move home.
#pragma once

#include "screen_cells.h"

// The size the screen is drawn at: the terminal's, read at the start and
// taken again after each resize (at most what the BIOS's byte-wide rows and
// columns can address); the PC's 80 x 25 when there is no screen. There is
// none when standard output is not a terminal, when TERM is unset or "dumb",
// and when the terminal is below a workable minimum: at the start, or after
// a resize, for the rest of the run.
ScreenSize screen_size();

// True when standard output is a terminal that gets the text alone.
bool text_only_terminal();

// True when the cursor was moved away from the end of the text stream: what
// is written now is the program's drawing on the screen, not a message.
bool text_is_painted();

// Shows display bytes at the cursor, as the terminal shows them; dropped when
// they paint a screen that is not there.
void write_screen_text(const char* text, int length);

// Places the cursor, clamped to the screen.
void move_cursor(int row, int column);
Position cursor_position();

// Scrolls the window by lines, up or down; 0 lines, or as many as it has,
// blank it. The cursor stays where it is.
void scroll_screen(int lines, bool up, Window window);

// Hides or shows the terminal's cursor; its shape stays as the user has it.
void set_cursor_visible(bool visible);

// Keys raw from the terminal from now on, when standard input is one, and
// the mouse's reports with them on a screen, unless RECDIR_MOUSE is "0".
// Showing the cursor again ends the mouse's reports.
void take_raw_keys();

// True when the terminal's size is no longer the one the screen is drawn at.
bool size_changed();

// Takes the terminal's size after a resize: the cells blank at the new size,
// for the caller to draw the screen again. Below the minimum the screen is
// given up: the terminal is cleared, its cursor shown and the mouse's reports
// ended, and the caller's text is written as text alone from the top.
void take_new_size();

// The key reader's answer to the wake pipe: true when the size changed, which
// ends the wait for a key; else the whole screen again from the cells when a
// redraw was asked for.
bool answer_wake();
