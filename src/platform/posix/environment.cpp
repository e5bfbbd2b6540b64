// The environment, from the C library: its bytes are the names' and paths' own.
#include "host.h"

#include <cstdlib>

const char* environment_text(const char* name)
{
    return std::getenv(name);
}
