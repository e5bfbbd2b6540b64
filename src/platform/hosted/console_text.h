// The bytes the console shows for a text: control bytes made visible, the program's own glyphs drawn.
#pragma once

#include <cstddef>
#include <string>

// How the program's own code page 437 glyphs (the full block DBh and the
// triangles 10h and 11h of the select indicators) are shown.
enum class Glyphs {
    escaped,  // not drawn: the text is not the program's drawing, they are bytes like any other
    unicode,  // drawn as the Unicode characters, for a UTF-8 terminal
    ascii,    // drawn as '#', '>' and '<'
};

// The display bytes for length bytes of text, in any locale: printable ASCII
// and every UTF-8 character the terminal draws as it is pass unchanged; each
// other character becomes one '?', as `ls` shows names on a terminal: a control
// byte (below 20h, 7Fh), each byte of an invalid UTF-8 sequence, a C1 control
// U+0080 to U+009F, the line and paragraph separators U+2028 and U+2029, a code
// point the locale's character table does not know (its width is the
// terminal's guess), and a format character that takes no column (the
// bidirectional marks, embeddings, overrides and isolates, the zero width
// space, the byte order mark). Such a format character stays where it joins
// what is drawn: a joiner U+200C or U+200D between two drawn characters beyond
// ASCII (emoji, the Indic and Arabic scripts), a tag character after a wide
// one (a flag's subdivision). The line feeds that end the text are the line
// ends of the program's own messages and stay; one anywhere else becomes '?'.
// The result is valid UTF-8 in which no control byte but those line feeds is
// left, and whose every character has the columns display_columns counts.
std::string console_display_text(const char* text, std::size_t length, Glyphs glyphs);
