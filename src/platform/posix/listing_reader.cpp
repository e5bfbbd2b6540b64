// Reading a directory's listing in getdents64 batches.
#include "listing_reader.h"

#include <unistd.h>

bool read_listing_batch(int directory_fd, ListingBatch* batch, bool* failed)
{
    ssize_t got = getdents64(directory_fd, batch->bytes, sizeof batch->bytes);
    if (got < 0)
        *failed = true;
    batch->length = got > 0 ? (std::size_t)got : 0;
    return got > 0;
}
