// The cores this process may run on.
#include "thread_share.h"

#include <algorithm>
#include <sched.h>

std::size_t usable_cores()
{
    // Counted at the first call and kept, so a later change of the affinity mask goes unseen.
    static const std::size_t cores = []() -> std::size_t {
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
            return (std::size_t)CPU_COUNT(&allowed);
        // hardware_concurrency gives 0 when it cannot tell; the result is still 1.
        return std::max(1u, std::thread::hardware_concurrency());
    }();
    return cores;
}
