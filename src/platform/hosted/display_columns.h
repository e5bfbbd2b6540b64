// Display columns of the text the console shows, and its cut in the middle to a width.
#pragma once

#include "host.h"

#include <cstddef>
#include <string>

// The length of the valid UTF-8 character at the start of text (length bytes),
// its code point stored in *point; 0 when none starts there. Overlong forms,
// surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_character(const char* text, std::size_t length, char32_t* point);

// The columns that text (valid UTF-8, as console_display_text gives it) takes
// on the terminal: the sum of its characters' columns (character_columns), as
// the console shows UTF-8 in any locale.
int text_columns(const std::string& text);

// text cut to columns display columns: the start and the end kept, mark (one
// column) in between; the end takes the whole extension where that needs at
// most half the room. A text that fits is returned as it is.
std::string cut_in_middle(const std::string& text, int columns, const std::string& mark);
