// The command file: written beside its final name and renamed over it only
// once every byte is written, so an earlier file is never left half replaced,
// and whatever stands in its place is looked at, never followed. A device or
// pipe that RECDIR_COMMAND_FILE names is written as a stream instead.
#include "platform/command_file.h"
#include "command_file_place.h"
#include "run_signals.h"
#include "write_all.h"

#include <algorithm>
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
    bool stream = false;  // a device or pipe, written where it stands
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

// A command file that keeps no mode of the user's own gets the default mode,
// but never group or other write: whoever could write it chooses what is run.
mode_t new_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask & ~(S_IWGRP | S_IWOTH);
}

std::size_t longest_name_in(const std::string& directory)
{
    long limit = pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// A hidden name in the final file's own directory, so that the rename stays
// within one file system. The final name is shortened in it as far as the
// directory's longest name and PATH_MAX need; empty when nothing fits.
std::string temporary_beside(const std::string& name)
{
    static const char suffix[] = ".XXXXXX";
    const std::size_t added = 1 + sizeof suffix - 1;
    std::size_t slash = name.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::size_t longest = longest_name_in(name.substr(0, base));
    if (longest <= added || base + added >= sizeof temporary_path)
        return "";
    std::size_t kept = std::min(longest - added, sizeof temporary_path - 1 - base - added);
    return name.substr(0, base) + "." + name.substr(base, kept) + suffix;
}

// The temporary's descriptor, or -1 with errno set.
int make_temporary(const std::string& name)
{
    std::string pattern = temporary_beside(name);
    if (pattern.empty()) {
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

// Where no temporary can be made nothing is written: writing the file where
// it stands would lose the earlier line to any write that fails half way.
int create_beside(mode_t mode)
{
    pending.fd = make_temporary(pending.name);
    if (pending.fd < 0)
        return errno;
    if (fchmod(pending.fd, mode) != 0) {
        int error = errno;
        discard_temporary();
        return error;
    }
    return 0;
}

// A file without its owner's write bit is read-only for every user, as on
// DOS. Only the user's own file hands its mode on to the new one.
int replace_file(const struct stat& existing)
{
    if ((existing.st_mode & S_IWUSR) == 0)
        return EACCES;
    bool own = existing.st_uid == geteuid();
    return create_beside(own ? existing.st_mode & 0777 : new_file_mode());
}

bool is_stream(mode_t mode)
{
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

// A link of the user's own or root's, such as /dev/stdout, is how a device or
// a pipe is named; another user's link is never followed.
bool is_trusted_link(const struct stat& existing)
{
    return S_ISLNK(existing.st_mode) && (existing.st_uid == geteuid() || existing.st_uid == 0);
}

// A device or pipe, opened without waiting: a pipe that no program reads
// fails at once instead of hanging. A trusted link that leads to anything
// else is refused, since it is neither written through nor replaced.
int open_stream(const struct stat& existing)
{
    bool link = S_ISLNK(existing.st_mode);
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW);
    int fd = open(pending.name.c_str(), flags);
    if (fd < 0)
        return errno;
    struct stat opened;
    bool same = fstat(fd, &opened) == 0 && is_stream(opened.st_mode)
        && (link || (opened.st_dev == existing.st_dev && opened.st_ino == existing.st_ino));
    int status = same ? fcntl(fd, F_GETFL) : -1;
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(fd);
        return EEXIST;
    }
    pending.fd = fd;
    pending.stream = true;
    return 0;
}

}

// Decided on what stands at the name itself, never on what a link leads to.
int command_file_create(const char* name)
{
    pending.name = name;
    pending.fd = -1;
    pending.stream = false;
    pending.failed = false;
    struct stat existing;
    if (lstat(name, &existing) != 0)
        return errno == ENOENT ? create_beside(new_file_mode()) : errno;
    if (S_ISREG(existing.st_mode))
        return replace_file(existing);
    if (S_ISDIR(existing.st_mode))
        return EISDIR;
    if (command_file_place_given() && (is_stream(existing.st_mode) || is_trusted_link(existing)))
        return open_stream(existing);
    if (S_ISLNK(existing.st_mode))
        return create_beside(new_file_mode());
    return EEXIST;  // a device, pipe or socket is never renamed over
}

int command_file_write_bytes(const char* bytes, int length)
{
    if (pending.fd < 0 || write_all(pending.fd, bytes, (std::size_t)length) != 0)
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
    if (pending.stream)
        return failed ? 1 : 0;
    if (!failed && put_temporary_in_place() == 0)
        return 0;
    discard_temporary();
    return 1;
}
