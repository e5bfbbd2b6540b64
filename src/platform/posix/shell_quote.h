// Texts made safe for the command line of sh, bash, zsh and fish alike.
#pragma once

#include <string>

// The text as each of the four shells reads it back, one word. A text of
// letters, digits and "_.,+-:@/" alone stands as it is: none of the shells
// expands those anywhere in a word. Anything else goes in single quotes,
// each "'" and "\" written outside them as "\'" and "\\": fish reads those
// two pairs inside single quotes, the POSIX shells do not, and all four read
// them so outside. No two quotes ever meet, for zsh's RC_QUOTES; an empty
// text is "''".
std::string shell_quote(const std::string& text);

// The same for a directory that ends in '/': that '/' stands outside the
// quotes, so that a quoted name after it never meets a closing quote.
std::string shell_quote_directory(const std::string& directory);
