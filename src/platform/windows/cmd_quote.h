// Paths made safe for cmd's command line, and for a batch file's.
#pragma once

#include <string>

// The path as cmd and the programs it starts read it back: unchanged when
// every character is one cmd takes as it stands, otherwise in double quotes
// (a backslash before the closing quote doubled, as programs that read their
// words as the C runtime does would take \" for a quote). In a batch file
// each '%' is doubled as well, as cmd reads "%%" there as one '%'; on cmd's
// own command line '%' stays single, which cannot be escaped there.
std::string cmd_path_text(const std::string& path, bool in_batch_file);
