// The byte order of a directory's names, over records that carry each name's
// first eight bytes so that most comparisons read no name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A name's place: its block above NAME_OFFSET_BITS, its offset in the block
// below. A block holds the names of one listing batch, each with its NUL.
enum { NAME_OFFSET_BITS = 15 };

// A name as listed, and what the search keeps beside it.
struct ListedName {
    std::uint32_t place;
    std::uint32_t slot;
};

// A name while sorted: key holds 8 bytes of it, big-endian, NUL-filled; the
// sort leaves it to its caller.
struct NameRecord {
    std::uint64_t key;
    std::uint32_t place;
    std::uint32_t slot;
};

inline const char* name_at(const std::vector<const char*>& blocks, std::uint32_t place)
{
    return blocks[place >> NAME_OFFSET_BITS] + (place & ((1u << NAME_OFFSET_BITS) - 1));
}

// The records of all parts in the byte order of their names, which are all
// different; each part is emptied as it is taken. A large set is split by
// sampled names into ranges sorted at once on a thread per core.
std::vector<NameRecord> sort_by_name(const std::vector<std::vector<ListedName>*>& parts,
                                     const std::vector<const char*>& blocks);
