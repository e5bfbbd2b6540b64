// The console writer: standard output, unbuffered, byte for byte.
#include "platform/console.h"

#include <cerrno>
#include <unistd.h>

void console_write(const char* text, int length)
{
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, text, (size_t)length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= (int)written;
    }
}
