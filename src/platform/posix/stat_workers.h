// The work on a directory's listing, batch by batch, spread over one worker
// thread per usable core while this thread reads the listing.
#pragma once

#include "block_ref.h"
#include "listing_reader.h"

#include <functional>
#include <memory>
#include <mutex>

// Runs work on every batch of the directory's listing: on a worker thread
// with its own handle of the directory (threads that share one handle also
// share its reference count, which every stat takes and drops), so work must
// be safe to run on several batches at once. A listing of one batch is
// worked on here, without threads. Few batches wait at any time, so the
// memory held stays small whatever the listing's size. false when reading
// fails; the batches read are worked on either way. Work that runs short of
// memory throws std::bad_alloc, on whichever thread: no batch is read or
// worked on after it, and once every worker has ended it is thrown here.
using BatchWork = std::function<void(const ListingBatch& batch, int directory_fd)>;
bool work_through_listing(int directory_fd, const BatchWork& work);

// Reads the listing into blocks: make_block(batch, directory_fd) makes each
// batch's block on the worker that works on it, blocks->add takes it, and the
// blocks are put in the listing's order at the end. false when reading fails
// or the listing has more batches than a BlockRef reaches.
template <typename Blocks, typename MakeBlock>
bool read_listing_into_blocks(int directory_fd, Blocks* blocks, MakeBlock make_block)
{
    std::mutex lock;
    bool fits = true;
    bool read = work_through_listing(directory_fd, [&](const ListingBatch& batch, int worker_fd) {
        if (batch.sequence >= MAX_BLOCKS) {
            std::lock_guard<std::mutex> hold(lock);
            fits = false;
            return;
        }
        auto block = make_block(batch, worker_fd);
        std::lock_guard<std::mutex> hold(lock);
        blocks->add(std::move(block));
    });
    if (!read || !fits)
        return false;
    blocks->put_in_sequence();
    return true;
}
