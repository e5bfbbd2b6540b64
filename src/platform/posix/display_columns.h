// Display columns of the text the console shows, and its cut in the middle to a width.
#pragma once

#include <cstddef>
#include <string>

// The length of the valid UTF-8 character at the start of text (length bytes),
// its code point stored in *point; 0 when none starts there. Overlong forms,
// surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_character(const char* text, std::size_t length, char32_t* point);

// The columns a character takes on the terminal, as wcwidth counts them in the
// user's locale where it is UTF-8, else in C.UTF-8: two for a wide one, none
// for a combining one; -1 for a control and for a code point the locale does
// not know, which terminals show as they please.
int character_columns(char32_t point);

// Whether the user's locale is UTF-8: the console then draws the program's
// glyphs, and a cut name is marked with an ellipsis rather than '~'.
bool locale_is_utf8();

// The columns that text (valid UTF-8, as console_display_text gives it) takes
// on the terminal: the sum of its characters' columns, as the console shows
// UTF-8 in any locale.
int text_columns(const std::string& text);

// text cut to columns display columns: the start and the end kept, mark (one
// column) in between; the end takes the whole extension where that needs at
// most half the room. A text that fits is returned as it is.
std::string cut_in_middle(const std::string& text, int columns, const std::string& mark);
