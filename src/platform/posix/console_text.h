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

// The display bytes for length bytes of text, in any locale: every valid UTF-8
// character passes unchanged, except the C1 controls U+0080 to U+009F; every
// other byte that is not printable ASCII (below 20h, 7Fh, each byte of an
// invalid UTF-8 sequence) becomes one '?', and so does a C1 control, as `ls`
// shows names on a terminal. The line feeds that end the text are the line ends of
// the program's own messages and stay; one anywhere else becomes '?'. The
// result is valid UTF-8 in which no control byte but those line feeds is left,
// and each character of it takes one cell of the screen.
std::string console_display_text(const char* text, std::size_t length, Glyphs glyphs);
