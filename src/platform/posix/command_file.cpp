// The command file: written beside its final name and renamed over it only
// once every byte is written, so an earlier file is never left half replaced.
// A file without its owner's write bit is read-only, as on DOS, and stays.
#include "platform/command_file.h"
#include "run_signals.h"
#include "write_all.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PendingFile {
    std::string name;
    int fd = -1;
    bool in_place = false;  // no temporary could be made: the file itself is written
    bool failed = false;
};

PendingFile pending;

// Where an ending signal's handler finds the temporary, to remove it.
char temporary_path[PATH_MAX];
volatile sig_atomic_t temporary_exists = 0;

void remove_temporary()
{
    if (temporary_exists)
        unlink(temporary_path);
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

// The temporary's descriptor, or -1 with errno set.
int make_temporary(const std::string& name)
{
    std::string pattern = temporary_beside(name);
    if (pattern.size() >= sizeof temporary_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    static bool step_added = false;
    if (!step_added) {
        add_ending_step(remove_temporary);
        step_added = true;
    }
    std::memcpy(temporary_path, pattern.c_str(), pattern.size() + 1);
    sigset_t saved;
    block_ending_signals(&saved);
    int fd = mkstemp(temporary_path);
    int error = errno;
    temporary_exists = fd >= 0;
    unblock_ending_signals(&saved);
    errno = error;
    return fd;
}

void discard_temporary()
{
    if (pending.fd >= 0)
        close(pending.fd);
    pending.fd = -1;
    sigset_t saved;
    block_ending_signals(&saved);
    remove_temporary();
    temporary_exists = 0;
    unblock_ending_signals(&saved);
}

// The temporary takes the place of the final name; 0 when it did.
int put_temporary_in_place()
{
    sigset_t saved;
    block_ending_signals(&saved);
    int result = rename(temporary_path, pending.name.c_str());
    if (result == 0)
        temporary_exists = 0;
    unblock_ending_signals(&saved);
    return result;
}

// A directory where no file can be made still lets a writable file be written.
int open_in_place(const char* name, int temporary_error)
{
    int fd = open(name, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return temporary_error;
    pending.fd = fd;
    pending.in_place = true;
    return 0;
}

}

int command_file_create(const char* name)
{
    struct stat existing;
    bool exists = stat(name, &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return EISDIR;
    if (exists && (existing.st_mode & S_IWUSR) == 0)
        return EACCES;  // read-only, for every user alike
    pending.name = name;
    pending.failed = false;
    pending.in_place = false;
    pending.fd = make_temporary(pending.name);
    if (pending.fd < 0)
        return exists ? open_in_place(name, errno) : errno;
    mode_t mode = exists ? existing.st_mode & 0777 : default_file_mode();
    if (fchmod(pending.fd, mode) != 0) {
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
    if (pending.fd < 0 || write_all(pending.fd, bytes.data(), bytes.size()) != 0)
        pending.failed = true;
    return pending.failed ? 1 : 0;
}

int command_file_close(void)
{
    if (pending.fd < 0)
        return 1;
    // No fsync: the rename alone puts the file in place whole (ext4, XFS and
    // btrfs flush a file that is renamed over another), and a busy disk made
    // the wait for it last up to seconds.
    bool failed = pending.failed;
    failed |= close(pending.fd) != 0;
    pending.fd = -1;
    if (pending.in_place)
        return failed ? 1 : 0;
    if (!failed && put_temporary_in_place() == 0)
        return 0;
    discard_temporary();
    return 1;
}
