// The cores this process may run on, and whether threads are held back.
#include "thread_share.h"

#include <atomic>

namespace {

std::atomic<bool> held_back{ false };

} // namespace

std::size_t usable_cores()
{
    static const std::size_t cores = host_cores();
    return threads_held_back() ? 1 : cores;
}

void hold_back_threads(bool held)
{
    held_back = held;
}

bool threads_held_back()
{
    return held_back;
}
