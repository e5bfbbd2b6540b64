// Work shared out over the cores this process may run on, on threads that
// take little address space and hand a failed allocation back to the thread
// that waits for them.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// The cores this process may run on: more threads than that only queue. 1
// while threads are held back.
std::size_t usable_cores();

// While threads are held back, none is started: every share of work runs on
// the thread that asks for it, which needs no stack or heap of another.
void hold_back_threads(bool held);
bool threads_held_back();

// Once, before the first thread: the stacks and heaps that threads take.
void prepare_threads();

// Gives threads the stacks they had before prepare_threads; false when they
// have them already.
bool restore_thread_stacks();

// Starts work on a thread of its own, into *thread. false, and nothing
// started, when threads are held back or the host gives none (no thread, or
// no memory for one). work must not throw.
template <typename Work>
bool start_thread(std::thread* thread, const Work& work)
{
    if (threads_held_back())
        return false;
    prepare_threads();
    for (;;) {
        try {
            *thread = std::thread(work);
            return true;
        } catch (const std::system_error& failure) {
            // A stack too small for what a thread keeps beside it (a
            // sanitizer's thread-local state) is refused as invalid.
            if (failure.code() != std::errc::invalid_argument || !restore_thread_stacks())
                return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
}

// Runs work(k) for every k in [0, count): each on a thread of its own but the
// first, which runs here; without a thread to give, here as well. When work
// runs short of memory (std::bad_alloc) on any thread, the other shares are
// waited for and std::bad_alloc is thrown here.
template <typename Work>
void run_each(std::size_t count, Work work)
{
    std::vector<std::thread> threads;
    threads.reserve(count);
    std::atomic<bool> short_of_memory{ false };
    auto share = [&](std::size_t k) {
        try {
            work(k);
        } catch (const std::bad_alloc&) {
            short_of_memory = true;
        }
    };
    for (std::size_t k = 1; k < count; k++) {
        std::thread thread;
        if (start_thread(&thread, [&share, k] { share(k); }))
            threads.push_back(std::move(thread));
        else
            share(k);
    }
    if (count > 0)
        share(0);
    for (std::thread& thread : threads)
        thread.join();
    if (short_of_memory)
        throw std::bad_alloc();
}

// Runs work on a thread of its own while this one goes on, when it is worth
// one; finish() waits for it, and throws std::bad_alloc here when the work
// ran short of memory. Otherwise, or without a thread to give, the work runs
// at once, and its failure is thrown at once.
class Beside {
public:
    template <typename Work>
    Beside(Work work, bool worth_a_thread)
    {
        auto guarded = [this, work] {
            try {
                work();
            } catch (const std::bad_alloc&) {
                short_of_memory_ = true;
            }
        };
        if (!worth_a_thread || !start_thread(&thread_, guarded))
            work();
    }

    // Leaving early (another failure on the way out) waits, and throws nothing.
    ~Beside() { wait(); }

    void finish()
    {
        wait();
        if (short_of_memory_)
            throw std::bad_alloc();
    }

private:
    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

    std::thread thread_;
    bool short_of_memory_ = false;     // set on the thread, read once it is joined
};
