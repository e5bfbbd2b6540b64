// Console output: every screen text of the program goes through here to standard output.
#pragma once

// Writes length bytes as the screen shows them; a line feed also returns the carriage.
void console_write(const char* text, int length);

// Formats and writes one text; shared by every back-end.
void print_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
