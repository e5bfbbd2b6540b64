// The terminal BIOS's side of the console: what it learns from the text written.
#pragma once

// True when the cursor was moved away from the end of the text stream: what
// is written now is the program's drawing on the screen (the chooser's
// indicators), not a message.
bool console_text_is_painted();

// Follows the display bytes that the console is about to write: the cursor
// and the screen's contents move on as the terminal's would, a UTF-8
// character to a cell. True when the text is to reach standard output; see
// terminal_bios.cpp for when it is not.
bool follow_console_text(const char* text, int length);
