// One write of a whole buffer to a descriptor, however the kernel splits it.
#include "write_all.h"

#include <cerrno>
#include <unistd.h>

int write_all(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        bytes += written;
        length -= (std::size_t)written;
    }
    return 0;
}
