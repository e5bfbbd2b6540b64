// A directory's listing read as the kernel gives it: getdents64 batches of
// raw entries, with the names "." and ".." left out when walked.
#pragma once

#include <cstddef>
#include <dirent.h>

// 32 KiB, as readdir asks for: larger batches save nothing on ext4, and
// smaller ones share the work out more evenly.
enum { LISTING_BATCH_BYTES = 32 * 1024 };

struct ListingBatch {
    std::size_t sequence;              // 0 for the listing's first batch, and so on
    std::size_t length;                // bytes of entries in bytes
    char bytes[LISTING_BATCH_BYTES];
};

// Reads the next batch of the directory's listing into batch; false at the
// end of the listing or when reading fails, which sets *failed.
bool read_listing_batch(int directory_fd, ListingBatch* batch, bool* failed);

// Calls visit(entry) for each entry of the batch but "." and "..".
template <typename Visit>
void for_each_entry(const ListingBatch& batch, Visit visit)
{
    for (std::size_t at = 0; at < batch.length;) {
        const struct dirent64* entry = (const struct dirent64*)(batch.bytes + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        visit(entry);
    }
}
