// The last search failure, kept for the driver to tell as Linux tools do.
#include "search_failure.h"

#include "platform/dir_entry.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

static int failure = 0;

void forget_search_failure()
{
    failure = 0;
}

void note_search_failure(int error_number)
{
    failure = error_number;
}

const char* search_failure_text(void)
{
    return failure != 0 ? std::strerror(failure) : nullptr;
}

// A plain name that matched nothing may name nothing at all, as the host
// tells; a pattern that matched nothing is no failure of the host's.
void note_missing_name(int directory_fd, const char* name)
{
    struct stat st;
    if (std::strpbrk(name, "*?") == nullptr && fstatat(directory_fd, name, &st, 0) != 0)
        note_search_failure(errno);
}
