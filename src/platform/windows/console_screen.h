// The console's screen as the program draws it: the one owner of what is
// written to standard output. On a console the window is the screen, drawn
// with the console buffer's own calls (the console's escape sequence support
// is not relied on) and addressed from its top left corner wherever it stands
// in the buffer.
//
// Without a screen (standard output not a console, or a console window below
// the workable minimum at the start) the output is the text stream alone,
// kept in the shared cell model: text written where the cursor was moved away
// from the end of the stream paints the screen (the chooser's indicators) and
// is dropped, as on the other hosts.
#pragma once

#include "screen_cells.h"

#include <windows.h>

// The size the screen is drawn at: the console window's, read at the start and
// again after each resize (at least a workable minimum, at most what the
// BIOS's byte-wide rows and columns can address); the PC's 80 x 25 without one.
ScreenSize screen_size();

// The drawn size of a console window of the given corners.
ScreenSize window_screen_size(const SMALL_RECT& window);

// True when the cursor was moved away from the end of the text stream: what
// is written now is the program's drawing on the screen, not a message.
bool text_is_painted();

// Shows display text (UTF-8) at the cursor; dropped when it paints a screen that is not there.
void write_screen_text(const char* text, int length);

// Places the cursor, clamped to the screen.
void move_cursor(int row, int column);
Position cursor_position();

// Scrolls the window by lines, up or down; 0 lines, or as many as it has,
// blank it. The cursor stays where it is. Blanking the whole screen cuts the
// text drawn from then on at the screen's edge, until the cursor is shown again.
void scroll_screen(int lines, bool up, Window window);

// Hides or shows the console's cursor; its size stays as the user has it.
void set_cursor_visible(bool visible);

// True when the console window's size is no longer the one the screen is drawn at.
bool size_changed();

// Takes the window's size after a resize, for the caller to draw the screen again.
void take_new_size();

// Puts back the cursor and the output mode as the run found them; with
// below_screen, the cursor also goes to the start of the screen's last row,
// for what the shell writes next. Safe to call from the control handler.
void restore_console(bool below_screen);
