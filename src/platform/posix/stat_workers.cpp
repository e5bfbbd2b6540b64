// Worker threads over a directory's listing: full batches go from the reader
// to the workers, emptied ones back.
#include "stat_workers.h"

#include "thread_share.h"

#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Two batches a worker, so that a worker seldom waits for the reader: one or
// four made no difference measured on a million files.
const std::size_t batches_per_worker = 2;

// Every batch is always in one place: waiting empty, waiting full, or in the
// hands of one thread; so the queues, made at their full size at the start,
// never allocate.
class BatchQueues {
public:
    // Left unfilled, so a small directory touches only the pages it reads into.
    explicit BatchQueues(std::size_t batches)
        : store_(new ListingBatch[batches]), empty_(new ListingBatch*[batches]), full_(new ListingBatch*[batches]),
          capacity_(batches)
    {
        for (std::size_t i = 0; i < batches; i++)
            empty_[empty_count_++] = &store_[i];
    }

    // An empty batch; nullptr once the listing has been stopped.
    ListingBatch* take_empty()
    {
        std::unique_lock<std::mutex> hold(lock_);
        empty_ready_.wait(hold, [this]() { return empty_count_ > 0 || stopped_; });
        if (stopped_)
            return nullptr;
        return empty_[--empty_count_];
    }

    // One waiter is woken for one batch: waking them all costs more than the
    // work of a batch.
    void give_full(ListingBatch* batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            full_[(full_first_ + full_count_++) % capacity_] = batch;
        }
        full_ready_.notify_one();
    }

    void give_empty(ListingBatch* batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            empty_[empty_count_++] = batch;
        }
        empty_ready_.notify_one();
    }

    // The next full batch; nullptr once reading has ended and all are taken,
    // or once the listing has been stopped (the batches left wait in vain).
    ListingBatch* take_full()
    {
        std::unique_lock<std::mutex> hold(lock_);
        full_ready_.wait(hold, [this]() { return full_count_ > 0 || done_ || stopped_; });
        if (full_count_ == 0 || stopped_)
            return nullptr;
        ListingBatch* batch = full_[full_first_];
        full_first_ = (full_first_ + 1) % capacity_;
        full_count_--;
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

    // No batch is read or worked on after this.
    void stop()
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopped_ = true;
        }
        full_ready_.notify_all();
        empty_ready_.notify_all();
    }

    bool stopped()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return stopped_;
    }

private:
    std::unique_ptr<ListingBatch[]> store_;
    std::unique_ptr<ListingBatch*[]> empty_;   // a stack
    std::unique_ptr<ListingBatch*[]> full_;    // a ring, first in first out
    std::size_t capacity_;
    std::size_t empty_count_ = 0;
    std::size_t full_first_ = 0;
    std::size_t full_count_ = 0;
    std::mutex lock_;
    std::condition_variable empty_ready_;
    std::condition_variable full_ready_;
    bool done_ = false;
    bool stopped_ = false;
};

// Works on one batch and gives it back; work that runs short of memory stops
// the listing, on whichever thread it ran.
void work_on(ListingBatch* batch, int directory_fd, BatchQueues* queues, const BatchWork& work)
{
    try {
        work(*batch, directory_fd);
    } catch (const std::bad_alloc&) {
        queues->stop();
    }
    queues->give_empty(batch);
}

void drain(int directory_fd, BatchQueues* queues, const BatchWork& work)
{
    while (ListingBatch* batch = queues->take_full())
        work_on(batch, directory_fd, queues, work);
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
        threads_.reserve(wanted_);
    }

    // The workers end once reading has ended, or the listing was stopped.
    ~Workers()
    {
        queues_->finish();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // One more worker for each batch read, up to one per core; false when
    // none runs, for the host gives no thread.
    bool grow()
    {
        if (threads_.size() < wanted_) {
            std::thread thread;
            if (start_thread(&thread, [this] { worker(directory_fd_, queues_, work_); }))
                threads_.push_back(std::move(thread));
            else
                wanted_ = threads_.size();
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
    work_on(batch, directory_fd, queues, work);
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
    {
        Workers workers(directory_fd, &queues, work);
        hand_over(first, &workers, &queues, directory_fd, work);
        for (std::size_t sequence = 2;; sequence++) {
            hand_over(batch, &workers, &queues, directory_fd, work);
            ListingBatch* read = queues.take_empty();
            if (read == nullptr)
                break;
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
    }
    if (queues.stopped())
        throw std::bad_alloc();
    return !failed;
}
