// The bytes of a batch file's text: cmd reads a batch file in the console's
// code page, not in UTF-8.
#pragma once

#include <string>

// The code page cmd reads batch files in here: the console's, or without a
// console the OEM code page it would have.
unsigned batch_code_page();

// The UTF-8 text in the code page. false when a character of it has no place
// in the code page (no near one is taken instead), and bytes is then left as
// it was.
bool batch_bytes(const std::string& text, unsigned code_page, std::string* bytes);
