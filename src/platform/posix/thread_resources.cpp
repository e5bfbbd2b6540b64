// The cores this process may run on, and what its threads take of the address space.
#include "host.h"

#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace {

// The deepest work of a search thread (names sorted eight bytes at a time, a
// counting pass's 8 KiB of counts) takes a few dozen KiB of stack; the default
// of 8 MiB of address space a thread is what a limit of memory runs out of
// first, when every core gets a thread.
const std::size_t thread_stack_bytes = 512 * 1024;

// What threads had before; 0 while they have it.
std::atomic<std::size_t> shrunk_from{ 0 };

bool set_thread_stacks(std::size_t stack_bytes)
{
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return false;
    bool set = pthread_attr_setstacksize(&attributes, stack_bytes) == 0 && pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    return set;
}

void shrink_thread_stacks()
{
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    std::size_t stack_bytes = 0;
    bool known = pthread_attr_getstacksize(&attributes, &stack_bytes) == 0;
    pthread_attr_destroy(&attributes);
    if (known && stack_bytes > thread_stack_bytes && set_thread_stacks(thread_stack_bytes))
        shrunk_from = stack_bytes;
}

// Each thread that allocates gets a heap of its own from glibc, which takes
// 64 MiB of address space whatever it holds: under a limit of address space
// (ulimit -v) every thread allocates from the one heap. Without a limit each
// keeps its own: the one heap made the million-file search 1 to 2 % slower
// on all cores (runs taken in turns with the other).
void share_one_heap_under_a_limit()
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}

} // namespace

std::size_t host_cores()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return (std::size_t)CPU_COUNT(&allowed);
    return std::max(1u, std::thread::hardware_concurrency());
}

void prepare_threads()
{
    static const bool prepared = [] {
        shrink_thread_stacks();
        share_one_heap_under_a_limit();
        return true;
    }();
    (void)prepared;
}

bool restore_thread_stacks()
{
    std::size_t stack_bytes = shrunk_from.exchange(0);
    return stack_bytes != 0 && set_thread_stacks(stack_bytes);
}
