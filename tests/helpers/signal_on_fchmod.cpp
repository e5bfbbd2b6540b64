// Preloaded into a run: raises the signal RAISE_ON_FCHMOD names at the first
// fchmod, which the command file gets while it is still a temporary beside
// its final name, as a signal from outside could arrive then.
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fchmod(int fd, mode_t mode)
{
    if (const char* number = std::getenv("RAISE_ON_FCHMOD"))
        raise(std::atoi(number));
    return (int)syscall(SYS_fchmod, fd, mode);
}
