// Text for a line of a DOS or Windows batch file, which its interpreter reads
// with every % as the start of a variable or parameter. Each back-end whose
// command file is such a batch file compiles it in.
#pragma once

// Doubles, in place, each % of text, so that the interpreter running the
// batch file reads a % of the name where a name has one. 0, or nonzero when
// that needs more than width bytes with the terminator: text is then left as
// it was.
int double_percent_signs(char* text, int width);
