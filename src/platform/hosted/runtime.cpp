// The core's C library surface (platform/runtime.h), from the host's C library.
#include "platform/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Thin wrappers that pass strings, formatting and memory blocks to the C library, converting
// between int and size_t.
int text_length(const char* text)
{
    return (int)std::strlen(text);
}

void text_copy(char* to, const char* from)
{
    std::strcpy(to, from);
}

int text_compare(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

int format_text_va(char* out, int size, const char* format, va_list args)
{
    // The result is the full formatted length, so a value of size or more means the text was cut.
    return std::vsnprintf(out, (size_t)size, format, args);
}

void* obtain_block(int size)
{
    // The block comes zero-filled, or null on failure.
    return std::calloc(1, (size_t)size);
}

void release_block(void* block)
{
    std::free(block);
}
