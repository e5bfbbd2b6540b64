// format_text, the varargs face of each back-end's format_text_va.
#include "platform/runtime.h"

int format_text(char* out, int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = format_text_va(out, size, format, args);
    va_end(args);
    return length;
}
