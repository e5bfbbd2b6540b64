// The console writer's ways to standard output beneath console_write's tracking.
#pragma once

// Writes the bytes to standard output as they are, whole (interrupted writes go on).
void write_output(const char* bytes, int length);

// Writes screen text, the code page 437 glyphs that the program prints shown
// in the terminal's own character set.
void write_screen_bytes(const char* text, int length);
