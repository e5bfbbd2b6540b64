// What a long-name host's text screen does: the calls its back-end supplies,
// over which the shared BIOS requests (pc_bios.h) and the console writer
// (console.cpp) are answered. Rows and columns count from 0 at the
// top left of the screen, wherever the host keeps it.
#pragma once

#include "screen_cells.h"

// The size the screen is drawn at: the host's terminal or console window,
// read at the start and taken again after each resize (at most what the
// BIOS's byte-wide rows and columns can address); the PC's 80 x 25 when
// there is no screen.
ScreenSize screen_size();

// True when the cursor was moved away from the end of the text stream: what
// is written now is the program's drawing on the screen, not a message.
bool text_is_painted();

// Shows display text (UTF-8) at the cursor; dropped when it paints a screen that is not there.
void write_screen_text(const char* text, int length);

// Writes display text (UTF-8) to standard error, whole, as the host shows it there.
void write_error_text(const char* text, int length);

// Places the cursor, clamped to the screen.
void move_cursor(int row, int column);
Position cursor_position();

// Scrolls the window by lines, up or down; 0 lines, or as many as it has,
// blank it. The cursor stays where it is.
void scroll_screen(int lines, bool up, Window window);

// Hides or shows the cursor; its shape stays as the user has it.
void set_cursor_visible(bool visible);

// True when the screen's size is no longer the one it is drawn at.
bool size_changed();

// Takes the screen's size after a resize, for the caller to draw the screen again.
void take_new_size();
