// Paths made safe for cmd's command line.
#pragma once

#include <string>

// The path as cmd and the programs it starts read it back: unchanged when
// every character is one cmd takes as it stands, otherwise in double quotes
// (a backslash before the closing quote doubled, as programs that read their
// words as the C runtime does would take \" for a quote). A '%' stays as it
// is: on cmd's own command line it cannot be escaped.
std::string cmd_path_text(const std::string& path);
