// Standard output beneath the console: the one place that writes it, and the
// first failure kept for the end of the run; standard error, written in the
// same way (write_error_text of text_screen.h).
#pragma once

// True when standard output is a console, which is written in UTF-16.
bool output_is_console();

// Writes UTF-8 text to standard output whole: to a console as its UTF-16, to a
// file or pipe as the bytes themselves. A write that fails is given up, and
// its error kept. Without a standard output the text goes nowhere.
void write_output(const char* bytes, int length);

// The Windows error of the first write that failed, or 0.
unsigned long output_error();
