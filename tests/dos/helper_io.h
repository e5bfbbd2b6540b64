// What the DOSBox helper programs share: their command tail and raw files.
#pragma once

// Copies the command tail (without its CR) into out, NUL-terminated; its length.
int read_command_tail(char* out, int width);

// Splits text at blanks in place into at most max_words words; their count.
int split_blanks(char* text, char** words, int max_words);

// A DOS handle for a new or emptied file, or -1.
int create_file(const char* name);
// 0 when all count bytes were written.
int write_file(int handle, const void* bytes, int count);
void close_file(int handle);
