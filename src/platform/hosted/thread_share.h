// Work shared out over the cores this process may run on, on threads that
// take little address space and hand a failed allocation back to the thread
// that waits for them.
#pragma once

#include "host.h"

#include <cstddef>
#include <deque>
#include <new>
#include <system_error>
#include <thread>

// The cores this process may run on: more threads than that only queue. 1
// while threads are held back.
std::size_t usable_cores();

// While threads are held back, none is started: every share of work runs on
// the thread that asks for it, which needs no stack or heap of another.
void hold_back_threads(bool held);
bool threads_held_back();

// Threads are held back while the object lives.
class ThreadsHeldBack {
public:
    ThreadsHeldBack() { hold_back_threads(true); }
    ~ThreadsHeldBack() { hold_back_threads(false); }
    ThreadsHeldBack(const ThreadsHeldBack&) = delete;
    ThreadsHeldBack& operator=(const ThreadsHeldBack&) = delete;
};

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

// Work run on a thread of its own while this one goes on, where it is worth
// one and one can be had; otherwise here and now. Either way finish() waits
// for it, and throws std::bad_alloc here when the work ran short of memory.
class BackgroundWork {
public:
    template <typename Work>
    explicit BackgroundWork(Work work, bool worth_a_thread = true)
    {
        auto guarded = [this, work] {
            try {
                work();
            } catch (const std::bad_alloc&) {
                short_of_memory_ = true;
            }
        };
        if (!worth_a_thread || !start_thread(&thread_, guarded))
            guarded();
    }

    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Leaving early (another failure on the way out) waits, and throws nothing.
    ~BackgroundWork() { wait(); }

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

// Runs work(k) for every k in [0, count): each as background work but the
// first, which runs here. Every share runs; when one runs short of memory
// (std::bad_alloc) on any thread, the others are waited for and std::bad_alloc
// is thrown here.
template <typename Work>
void run_each(std::size_t count, Work work)
{
    std::deque<BackgroundWork> shares;
    for (std::size_t k = 1; k < count; k++)
        shares.emplace_back([&work, k] { work(k); });
    if (count > 0)
        shares.emplace_back([&work] { work(0); }, false);
    for (BackgroundWork& share : shares)
        share.finish();
}
