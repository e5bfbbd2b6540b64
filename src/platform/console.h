// Console output: every screen text of the program goes through here to standard output.
#pragma once

// Writes length bytes as the screen shows them; a line feed also returns the carriage.
void console_write(const char* text, int length);

// Formats and writes one text; shared by every back-end.
void print_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes length bytes of a message about the host failing the run (memory
// that ran short), which is no screen text: to standard error where the host
// keeps it apart from the screen.
void console_error_write(const char* text, int length);
