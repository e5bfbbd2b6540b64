// The search's threads when memory runs short: a failed allocation on any
// thread comes back to the one that waits, once every thread has ended, and
// nothing is left running or waiting.
#include "stat_workers.h"
#include "thread_share.h"

#include "support/fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Every share runs, the failing one as far as it goes; the failure comes
// back after all of them, whichever share failed.
TEST(ThreadShare, EachShareRunsAndAFailureComesBack)
{
    const std::size_t count = 8;
    for (std::size_t failing : { std::size_t(0), std::size_t(5) }) {
        std::vector<std::atomic<bool>> ran(count);
        EXPECT_THROW(run_each(count,
                              [&](std::size_t k) {
                                  if (k == failing)
                                      throw std::bad_alloc();
                                  ran[k] = true;
                              }),
                     std::bad_alloc)
            << failing;
        for (std::size_t k = 0; k < count; k++)
            EXPECT_EQ(ran[k].load(), k != failing) << "share " << k << ", share " << failing << " failing";
    }
}

// Background work on a thread of its own or here at once: its failure comes
// back when it is finished, wherever it ran.
TEST(ThreadShare, BackgroundWorkThrowsWhenFinished)
{
    for (bool worth_a_thread : { false, true }) {
        std::atomic<bool> ran{ false };
        BackgroundWork fine([&] { ran = true; }, worth_a_thread);
        fine.finish();
        EXPECT_TRUE(ran.load());
        BackgroundWork failing([] { throw std::bad_alloc(); }, worth_a_thread);
        EXPECT_THROW(failing.finish(), std::bad_alloc) << worth_a_thread;
    }
}

// Held back, every share runs on the thread that asks, and no thread starts.
TEST(ThreadShare, HeldBackSharesRunHere)
{
    hold_back_threads(true);
    std::set<std::thread::id> threads;
    std::mutex lock;
    run_each(4, [&](std::size_t) {
        std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
    });
    std::thread thread;
    bool started = start_thread(&thread, [] {});
    EXPECT_EQ(usable_cores(), 1u);
    hold_back_threads(false);
    EXPECT_EQ(threads, (std::set<std::thread::id>{ std::this_thread::get_id() }));
    EXPECT_FALSE(started);
}

// A listing whose work fails on one of its batches, one batch long or many:
// the failure is thrown to the reader once every worker has ended.
TEST(ThreadShare, ListingEndsWhenItsWorkRunsShort)
{
    ScratchDir one_batch;
    one_batch.file("a.txt", 0);
    ScratchDir batches;
    for (int i = 0; i < 2000; i++)  // some ten batches of 32 KiB, at names this long
        batches.file("a name long enough to fill the listing's batches " + std::to_string(i) + ".txt", 0);
    const struct {
        const ScratchDir& dir;
        std::size_t failing;
    } cases[] = { { one_batch, 0 }, { batches, 0 }, { batches, 1 }, { batches, 3 } };
    for (const auto& c : cases) {
        int directory_fd = open(c.dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(directory_fd, 0);
        EXPECT_THROW(work_through_listing(directory_fd,
                                          [&](const ListingBatch& batch, int) {
                                              if (batch.sequence == c.failing)
                                                  throw std::bad_alloc();
                                          }),
                     std::bad_alloc)
            << c.failing;
        close(directory_fd);
    }
}

} // namespace
