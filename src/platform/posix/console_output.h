// Standard output beneath the console: whole writes, and the first failure kept for the end of the run.
#pragma once

// Writes the bytes to standard output as they are, whole (interrupted writes
// go on). A write that fails is given up, and its error kept.
void write_output(const char* bytes, int length);

// The errno of the first write to standard output that failed, or 0.
int output_error(void);
