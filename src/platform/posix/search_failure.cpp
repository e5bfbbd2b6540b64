// The last search failure, kept for the driver to tell as Linux tools do.
#include "search_failure.h"

#include "platform/dir_entry.h"

#include <cstring>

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
