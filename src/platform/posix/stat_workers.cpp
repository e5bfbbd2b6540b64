// Worker threads over a directory's listing: full batches go from the reader
// to the workers, emptied ones back.
#include "stat_workers.h"

#include "thread_share.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::size_t batches_per_worker = 2;

class BatchQueues {
public:
    // Left unfilled, so a small directory touches only the pages it reads into.
    explicit BatchQueues(std::size_t batches) : store_(new ListingBatch[batches])
    {
        for (std::size_t i = 0; i < batches; i++)
            empty_.push_back(&store_[i]);
    }

    ListingBatch* take_empty()
    {
        std::unique_lock<std::mutex> hold(lock_);
        empty_ready_.wait(hold, [this]() { return !empty_.empty(); });
        ListingBatch* batch = empty_.back();
        empty_.pop_back();
        return batch;
    }

    // One waiter is woken for one batch: waking them all costs more than the
    // work of a batch.
    void give_full(ListingBatch* batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            full_.push_back(batch);
        }
        full_ready_.notify_one();
    }

    void give_empty(ListingBatch* batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            empty_.push_back(batch);
        }
        empty_ready_.notify_one();
    }

    // The next full batch; nullptr once reading has ended and all are taken.
    ListingBatch* take_full()
    {
        std::unique_lock<std::mutex> hold(lock_);
        full_ready_.wait(hold, [this]() { return !full_.empty() || done_; });
        if (full_.empty())
            return nullptr;
        ListingBatch* batch = full_.front();
        full_.pop_front();
        return batch;
    }

    void finish()
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            done_ = true;
        }
        full_ready_.notify_all();
    }

private:
    std::unique_ptr<ListingBatch[]> store_;
    std::vector<ListingBatch*> empty_;
    std::deque<ListingBatch*> full_;
    std::mutex lock_;
    std::condition_variable empty_ready_;
    std::condition_variable full_ready_;
    bool done_ = false;
};

void drain(int directory_fd, BatchQueues* queues, const BatchWork& work)
{
    while (ListingBatch* batch = queues->take_full()) {
        work(*batch, directory_fd);
        queues->give_empty(batch);
    }
}

void worker(int shared_fd, BatchQueues* queues, const BatchWork& work)
{
    int own_fd = openat(shared_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    drain(own_fd >= 0 ? own_fd : shared_fd, queues, work);
    if (own_fd >= 0)
        close(own_fd);
}

class Workers {
public:
    Workers(int directory_fd, BatchQueues* queues, const BatchWork& work)
        : directory_fd_(directory_fd), queues_(queues), work_(work), wanted_(usable_cores())
    {
    }

    ~Workers()
    {
        for (std::thread& thread : threads_)
            thread.join();
    }

    // One more worker for each batch read, up to one per core; false when
    // none runs, for the host gives no thread.
    bool grow()
    {
        if (threads_.size() < wanted_) {
            try {
                threads_.emplace_back(worker, directory_fd_, queues_, std::cref(work_));
            } catch (const std::system_error&) {
                wanted_ = threads_.size();
            }
        }
        return !threads_.empty();
    }

private:
    int directory_fd_;
    BatchQueues* queues_;
    const BatchWork& work_;
    std::size_t wanted_;
    std::vector<std::thread> threads_;
};

// Gives the batch to the workers, or works on it here when there are none.
void hand_over(ListingBatch* batch, Workers* workers, BatchQueues* queues, int directory_fd, const BatchWork& work)
{
    if (workers->grow()) {
        queues->give_full(batch);
        return;
    }
    work(*batch, directory_fd);
    queues->give_empty(batch);
}

} // namespace

bool work_through_listing(int directory_fd, const BatchWork& work)
{
    bool failed = false;
    BatchQueues queues(usable_cores() * batches_per_worker + 1);
    ListingBatch* first = queues.take_empty();
    first->sequence = 0;
    if (!read_listing_batch(directory_fd, first, &failed))
        return !failed;
    ListingBatch* batch = queues.take_empty();
    batch->sequence = 1;
    if (!read_listing_batch(directory_fd, batch, &failed)) {
        work(*first, directory_fd);
        return !failed;
    }
    Workers workers(directory_fd, &queues, work);
    hand_over(first, &workers, &queues, directory_fd, work);
    for (std::size_t sequence = 2;; sequence++) {
        hand_over(batch, &workers, &queues, directory_fd, work);
        ListingBatch* read = queues.take_empty();
        read->sequence = sequence;
        if (!read_listing_batch(directory_fd, read, &failed)) {
            queues.give_empty(read);
            break;
        }
        batch = read;
    }
    queues.finish();
    // Reading is done: this thread works through what is left beside the workers.
    drain(directory_fd, &queues, work);
    return !failed;
}
