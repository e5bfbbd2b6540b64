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

#include "text_screen.h"

#include <windows.h>

// screen_size is the console window's (not its buffer's), at least a
// workable minimum; blanking the whole screen cuts the text drawn from then
// on at the screen's edge, until the cursor is shown again.

// The cell of the screen that the console buffer's row and column show,
// kept on the screen.
Position screen_cell_of(int buffer_row, int buffer_column);

// The drawn size of a console window of the given corners.
ScreenSize window_screen_size(const SMALL_RECT& window);

// Puts back the cursor and the output mode as the run found them; with
// below_screen, the cursor also goes to the start of the screen's last row,
// for what the shell writes next. Safe to call from the control handler.
void restore_console(bool below_screen);
