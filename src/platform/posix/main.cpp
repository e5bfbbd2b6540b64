// The POSIX entry point: the argument words as the shell split them, over sound standard descriptors.
#include "console_output.h"
#include "driver/driver.h"
#include "run_signals.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// A descriptor 0, 1 or 2 that the run was started without is opened on
// /dev/null, before anything else is opened: the command file must never
// become the program's standard output.
static void open_closed_standard_descriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        open("/dev/null", O_RDWR);  // the lowest free descriptor: this one, as the lower ones are open
    }
}

// The run's output that could not be written makes it fail, as the core
// utilities do, with one line on standard error.
static int exit_code_after_output(int code)
{
    int error = output_error();
    if (close(STDOUT_FILENO) != 0 && error == 0 && errno != EBADF)
        error = errno;
    if (error == 0)
        return code;
    std::fprintf(stderr, "recdir: write error: %s\n", std::strerror(error));
    return EXIT_FAILED;
}

int main(int argc, char** argv)
{
    open_closed_standard_descriptors();
    ignore_write_signals();
    return exit_code_after_output(run_recdir(argc - 1, argv + 1));
}
