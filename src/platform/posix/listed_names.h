// A directory's listing read into name blocks: each batch's names copied into
// a block of their own, its candidates chosen and stat'ed on a worker as soon
// as it is read, a name that neither matches nor has a DOS name that could
// match left unstat'ed.
#pragma once

#include "dos_pattern.h"
#include "listing_reader.h"
#include "name_blocks.h"

// What one search looks for: the pattern's last part, and the DOS attribute
// it asks for (directories, hidden and system files).
struct SearchRules {
    DosPattern pattern;
    int attribute;
};

// How a listed entry stands to a search: no candidate; one whose host name
// matches; or one that only some DOS name of its can match, which the names
// of the whole directory decide.
enum Candidacy : unsigned char {
    NO_CANDIDATE,
    HOST_NAME_MATCHES,
    DOS_NAME_MAY_MATCH,
};

Candidacy candidacy_of(const struct dirent64* entry, const SearchRules& rules);

// The names of a batch and the bytes they take with their NULs.
void count_names(const ListingBatch& batch, std::size_t* names, std::size_t* bytes);

// Reads the whole listing of the directory into blocks, in sequence. false
// when reading fails or the listing has more batches than a BlockRef reaches;
// std::bad_alloc when memory runs short, on any thread.
bool read_name_blocks(int directory_fd, const SearchRules& rules, NameBlocks* blocks);
