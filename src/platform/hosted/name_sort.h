// The byte order of a directory's names, over records that carry each name's
// first eight bytes so that most comparisons read no name.
#pragma once

#include "block_ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A name as listed, and its candidate's stat result (NO_ITEM for a name that
// is no candidate).
struct ListedName {
    BlockRef name;
    BlockRef found;
};

// A name while sorted: key holds 8 bytes of it, big-endian, NUL-filled; the
// sort leaves it to its caller.
struct NameRecord {
    std::uint64_t key;
    BlockRef name;
    BlockRef found;
};

// The name a ref points at, in blocks of names.
inline const char* name_at(const std::vector<const char*>& blocks, BlockRef name)
{
    return blocks[block_of(name)] + index_in_block(name);
}

// The records of all parts in the byte order of their names, which are all
// different; each part is emptied as it is taken. A large set is split by
// sampled names into ranges sorted at once on a thread per core.
std::vector<NameRecord> sort_by_name(const std::vector<std::vector<ListedName>*>& parts,
                                     const std::vector<const char*>& blocks);
