// Texts made safe for a POSIX shell's command line.
#pragma once

#include <string>

// The text as the shell reads it back: unchanged when every byte is one the
// shell takes literally, otherwise single-quoted ("'" written as '\'').
std::string shell_quote(const std::string& text);
