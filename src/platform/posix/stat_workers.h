// The work on a directory's listing, batch by batch, spread over one worker
// thread per usable core while this thread reads the listing.
#pragma once

#include "listing_reader.h"

#include <functional>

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
