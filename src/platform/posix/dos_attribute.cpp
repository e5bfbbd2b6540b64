// The DOS attribute of a host file, from its extended attribute user.DOSATTRIB:
// what complete_entry adds to an entry of the last search.
#include "dos_attribute.h"

#include "platform/dir_entry.h"

#include "dir_search.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// getxattrat (Linux 6.13) reads an attribute relative to the directory's
// descriptor, which spares every file a walk down the directory's path.
#if defined(SYS_getxattrat)
const long getxattrat_call = SYS_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
const long getxattrat_call = 464;
#else
const long getxattrat_call = -1;
#endif

struct XattrArgs {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

// Set once the kernel, or a sandbox around it, turns getxattrat down.
std::atomic<bool> getxattrat_refused{ getxattrat_call < 0 };

const char attribute_name[] = "user.DOSATTRIB";

// A value that changes more often than this while it is read counts as none.
const int read_tries = 8;

ssize_t read_relative(int directory_fd, const char* name, char* value, std::size_t size)
{
    XattrArgs args = { (std::uint64_t)(std::uintptr_t)value, (std::uint32_t)size, 0 };
    return (ssize_t)syscall(getxattrat_call, directory_fd, name, 0, attribute_name, &args, sizeof args);
}

// "0x" and hexadecimal digits; -1 for anything else.
int parse_attribute_text(const char* text)
{
    if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || !std::isxdigit((unsigned char)text[2]))
        return -1;
    return (int)(std::strtoul(text + 2, nullptr, 16) & 0xFF);
}

} // namespace

int dos_attribute_from(const AttributeRead& read)
{
    std::vector<char> value(256);
    for (int tries = 0; tries < read_tries; tries++) {
        ssize_t length = read(value.data(), value.size());
        if (length >= 0 && (std::size_t)length < value.size()) {
            value[(std::size_t)length] = '\0';
            return parse_attribute_text(value.data());
        }
        if (length < 0 && errno != ERANGE)
            return -1;
        // The value has grown: room for what it holds now, and the terminator.
        ssize_t needed = read(nullptr, 0);
        if (needed < 0)
            return -1;
        value.resize(std::max(value.size(), (std::size_t)needed + 1));
    }
    return -1;
}

int dos_attribute(int directory_fd, const std::string& directory_path, const char* name)
{
    std::string path;
    return dos_attribute_from([&](char* value, std::size_t size) -> ssize_t {
        if (!getxattrat_refused.load(std::memory_order_relaxed)) {
            ssize_t length = read_relative(directory_fd, name, value, size);
            if (length >= 0 || (errno != ENOSYS && errno != EPERM))
                return length;
            getxattrat_refused.store(true, std::memory_order_relaxed);
        }
        if (path.empty()) {
            path = directory_path;
            if (path.empty() || path.back() != '/')
                path.push_back('/');
            path += name;
        }
        return getxattr(path.c_str(), attribute_name, value, size);
    });
}

// Without a DOS attribute a file counts as changed since its last backup, and
// one gone since the search keeps what the search gave. The hidden and system
// bits come only from there: the scan leaves such a file out.
int complete_entry(DirEntry* entry)
{
    entry->dos_attribute_read = false;
    if (search_directory_fd() < 0 || entry->host_name[0] == '\0')
        return 0;
    int dos_bits;
    try {
        dos_bits = dos_attribute(search_directory_fd(), search_directory_path(), entry->host_name);
    } catch (const std::bad_alloc&) {
        return DOS_NOT_ENOUGH_MEMORY;
    }
    if (dos_bits < 0)
        return 0;
    entry->dos_attribute_read = true;
    const int from_dos = ATTRIBUTE_ARCHIVE | ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM;
    entry->attribute = (unsigned short)((entry->attribute & ~from_dos) | (dos_bits & from_dos));
    return 0;
}
