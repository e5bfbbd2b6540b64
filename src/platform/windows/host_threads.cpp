// The cores this process may run on; Windows' threads keep the stacks they are given.
#include "host.h"

#include <thread>
#include <windows.h>

std::size_t host_cores()
{
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) && process_mask != 0)
        return (std::size_t)__builtin_popcountll((unsigned long long)process_mask);
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

// A thread's stack is reserved as the program's image asks (1 MiB with
// mingw-w64) and committed as it grows, so nothing needs shrinking.
void prepare_threads()
{
}

bool restore_thread_stacks()
{
    return false;
}
