// What the DOSBox helper programs share: their command tail, and raw files.
#pragma once

#include "file_handles.h"

// Copies the command tail (without its CR) into out, NUL-terminated; its length.
int read_command_tail(char* out, int width);

// Splits text at blanks in place into at most max_words words; their count.
int split_blanks(char* text, char** words, int max_words);
