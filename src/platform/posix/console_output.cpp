// Standard output beneath the console: whole writes, and the first failure kept for the end of the run.
#include "console_output.h"

#include <cerrno>
#include <unistd.h>

static int first_error = 0;

void write_output(const char* bytes, int length)
{
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, bytes, (size_t)length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (first_error == 0)
                first_error = written < 0 ? errno : EIO;
            return;
        }
        bytes += written;
        length -= (int)written;
    }
}

int output_error(void)
{
    return first_error;
}
