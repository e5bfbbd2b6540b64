// Windows' own words for an error code, as the program's messages quote them.
#pragma once

#include <string>

// The system's text for error, in UTF-8, without the full stop and the line
// end it comes with; "error N" where the system has none.
std::string error_text(unsigned long error);
