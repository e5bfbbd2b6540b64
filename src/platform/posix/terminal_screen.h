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

#include "text_screen.h"

// screen_size is the terminal's. There is no screen when standard output is
// not a terminal, when TERM is unset or "dumb", and when the terminal is
// below a workable minimum: at the start, or after a resize, for the rest of
// the run.

// True when standard output is a terminal that gets the text alone.
bool text_only_terminal();

// Keys raw from the terminal from now on, when standard input is one, and
// the mouse's reports with them on a screen, unless RECDIR_MOUSE is "0".
// Showing the cursor again ends the mouse's reports.
void take_raw_keys();

// take_new_size blanks the cells at the new size. Below the minimum the
// screen is given up: the terminal is cleared, its cursor shown and the
// mouse's reports ended, and the caller's text is written as text alone from
// the top.

// The key reader's answer to the wake pipe: true when the size changed, which
// ends the wait for a key; else the whole screen again from the cells when a
// redraw was asked for.
bool answer_wake();
