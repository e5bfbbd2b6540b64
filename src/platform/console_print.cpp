// Formatted console output, shared by every back-end.
#include "platform/console.h"
#include "platform/runtime.h"
#include "platform_limits.h"

void print_text(const char* format, ...)
{
    static char text[PRINT_WIDTH];
    va_list args;
    va_start(args, format);
    int length = format_text_va(text, PRINT_WIDTH, format, args);
    va_end(args);
    if (length >= PRINT_WIDTH)
        length = PRINT_WIDTH - 1;
    if (length > 0)
        console_write(text, length);
}
