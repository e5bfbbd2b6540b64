// The terminal BIOS's side of the console: what it learns from the text written.
#pragma once

// Follows text the console is about to write: the cursor and the screen's
// contents move on as the terminal's would. True when the text is to reach
// standard output; see terminal_bios.cpp for when it is not.
bool follow_console_text(const char* text, int length);
