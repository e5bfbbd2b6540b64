// The command file: written beside its final name and renamed over it only
// once every byte is on disk, so an earlier file is never left half replaced.
#include "platform/command_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PendingFile {
    std::string name;
    std::string temporary;
    int fd = -1;
    bool failed = false;
};

PendingFile pending;

bool write_all(int fd, const char* bytes, size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= (size_t)written;
    }
    return true;
}

mode_t default_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A hidden name in the final file's own directory, so that the rename stays
// within one file system.
std::string temporary_beside(const std::string& name)
{
    std::size_t slash = name.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return name.substr(0, base) + "." + name.substr(base) + ".XXXXXX";
}

void discard_temporary()
{
    if (pending.fd >= 0)
        close(pending.fd);
    pending.fd = -1;
    unlink(pending.temporary.c_str());
}

}

int command_file_create(const char* name)
{
    struct stat existing;
    if (stat(name, &existing) == 0 && S_ISDIR(existing.st_mode))
        return EISDIR;
    pending.name = name;
    pending.temporary = temporary_beside(name);
    pending.failed = false;
    pending.fd = mkstemp(pending.temporary.data());
    if (pending.fd < 0)
        return errno;
    if (fchmod(pending.fd, default_file_mode()) != 0) {
        int error = errno;
        discard_temporary();
        return error;
    }
    return 0;
}

int command_file_write(const char* text)
{
    std::string bytes;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p == '\n')
            bytes += '\r';
        bytes += *p;
    }
    if (pending.fd < 0 || !write_all(pending.fd, bytes.data(), bytes.size()))
        pending.failed = true;
    return pending.failed ? 1 : 0;
}

int command_file_close(void)
{
    if (pending.fd < 0)
        return 1;
    bool failed = pending.failed || fsync(pending.fd) != 0;
    failed |= close(pending.fd) != 0;
    pending.fd = -1;
    if (!failed && rename(pending.temporary.c_str(), pending.name.c_str()) == 0)
        return 0;
    discard_temporary();
    return 1;
}
