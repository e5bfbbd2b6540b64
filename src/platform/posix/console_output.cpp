// Standard output beneath the console: whole writes, and the first failure kept for the end of the run; standard error.
#include "console_output.h"
#include "text_screen.h"
#include "write_all.h"

#include <unistd.h>

static int first_error = 0;

void write_output(const char* bytes, int length)
{
    if (length <= 0)
        return;
    int error = write_all(STDOUT_FILENO, bytes, (std::size_t)length);
    if (error != 0 && first_error == 0)
        first_error = error;
}

int output_error(void)
{
    return first_error;
}

void write_error_text(const char* text, int length)
{
    if (length > 0)
        write_all(STDERR_FILENO, text, (std::size_t)length);
}
