// Preloaded into a run: raises the signal RAISE_ON_FSYNC names at the first
// fsync, while the file being flushed is still open, as a signal from outside
// could arrive then.
#include <csignal>
#include <cstdlib>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fsync(int fd)
{
    if (const char* number = std::getenv("RAISE_ON_FSYNC"))
        raise(std::atoi(number));
    return (int)syscall(SYS_fsync, fd);
}
