// Formatted console output, shared by every back-end.
#include "platform/console.h"
#include "platform/runtime.h"
#include "platform/backend.h"

// A text longer than the buffer, such as a refused argument word of a host
// with long command lines, is formatted again on the heap rather than cut.
void print_text(const char* format, ...)
{
    static char text[PRINT_WIDTH];
    va_list args;
    va_start(args, format);
    int length = format_text_va(text, PRINT_WIDTH, format, args);
    va_end(args);
    if (length < PRINT_WIDTH) {
        if (length > 0)
            console_write(text, length);
        return;
    }
    char* long_text = (char*)obtain_block(length + 1);
    if (long_text == nullptr) {
        console_write(text, PRINT_WIDTH - 1);
        return;
    }
    va_start(args, format);
    format_text_va(long_text, length + 1, format, args);
    va_end(args);
    console_write(long_text, length);
    release_block(long_text);
}
