// Work shared out over the cores this process may run on.
#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// The cores this process may run on: more threads than that only queue.
std::size_t usable_cores();

// Runs work(k) for every k in [0, count): each on a thread of its own but the
// first, which runs here; without a thread to give, here as well.
template <typename Work>
void run_each(std::size_t count, Work work)
{
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < count; k++) {
        try {
            threads.emplace_back(work, k);
        } catch (const std::system_error&) {
            work(k);
        }
    }
    if (count > 0)
        work(std::size_t(0));
    for (std::thread& thread : threads)
        thread.join();
}
