// Terminal bytes from a file descriptor, awaited with poll beside the wake descriptor.
#include "descriptor_bytes.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

enum class Awaited { byte, timed_out, woken };

// A byte, the end or an error waits on the descriptor, or the wait ran out or
// was woken. The wake descriptor is answered first, each time it turns up.
static Awaited await_byte(int fd, int wake_fd, bool (*on_wake)(), int wait_ms)
{
    for (;;) {
        struct pollfd ready[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
        nfds_t watched = wake_fd >= 0 ? 2 : 1;
        int found = poll(ready, watched, wait_ms);
        if (found < 0 && errno == EINTR)
            continue;
        if (found == 0)
            return Awaited::timed_out;
        if (found < 0)
            return Awaited::byte;  // the read tells what went wrong
        if ((ready[1].revents & POLLIN) != 0) {
            if (on_wake() && wait_ms < 0)
                return Awaited::woken;
        } else if (ready[1].revents != 0) {
            wake_fd = -1;  // a wake descriptor gone bad would wake for ever
        }
        if (ready[0].revents != 0)
            return Awaited::byte;
    }
}

int DescriptorBytes::next_byte(int wait_ms)
{
    Awaited awaited = await_byte(fd_, wake_fd_, on_wake_, wait_ms);
    if (awaited == Awaited::timed_out)
        return NO_BYTE;
    if (awaited == Awaited::woken)
        return WOKEN;
    unsigned char byte = 0;
    ssize_t count = read(fd_, &byte, 1);
    while (count < 0 && errno == EINTR)
        count = read(fd_, &byte, 1);
    if (count != 1)
        return END_OF_BYTES;
    return byte;
}
