// Display columns of the text the console shows, and its cut in the middle to a width.
#pragma once

#include <string>

// Whether the user's locale is UTF-8: the console then draws the program's
// glyphs, and a cut name is marked with an ellipsis rather than '~'.
bool locale_is_utf8();

// The columns that text (valid UTF-8, as console_display_text gives it) takes
// on the terminal: wide characters two, combining ones none, counted by
// wcwidth in the user's locale where it is UTF-8, else in C.UTF-8, as the
// console shows UTF-8 in any locale.
int text_columns(const std::string& text);

// text cut to columns display columns: the start and the end kept, mark (one
// column) in between; the end takes the whole extension where that needs at
// most half the room. A text that fits is returned as it is.
std::string cut_in_middle(const std::string& text, int columns, const std::string& mark);
