// The whole of the C library that the core reaches: each back-end supplies these.
#pragma once

#include <stdarg.h>

int text_length(const char* text);
void text_copy(char* to, const char* from);
int text_compare(const char* a, const char* b);

// Formats into out, never more than size bytes with the terminator (size > 0).
// Directives: %c, %s, %d, %ld and the back-end's FILE_SIZE_CONVERSION, with the
// flags '-' and '0', a width and a precision.
// Returns the length the whole text would have; a result of size or more means it was cut.
int format_text(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int format_text_va(char* out, int size, const char* format, va_list args);

// Heap blocks come zero-filled; a null result means there was no room.
void* obtain_block(int size);
void release_block(void* block);
