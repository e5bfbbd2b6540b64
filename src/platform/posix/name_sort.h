// The byte order of a directory's names, over records that carry each name's
// first eight bytes so that most comparisons read no name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A name's place: its block above NAME_OFFSET_BITS, its offset in the block
// below. A block holds the names of one listing batch, each with its NUL.
enum { NAME_OFFSET_BITS = 15 };

struct NameRecord {
    std::uint64_t key;      // the name's first 8 bytes, big-endian, NUL-filled
    std::uint32_t place;
    std::uint32_t slot;     // what the search keeps beside the name
};

inline const char* name_at(const std::vector<const char*>& blocks, std::uint32_t place)
{
    return blocks[place >> NAME_OFFSET_BITS] + (place & ((1u << NAME_OFFSET_BITS) - 1));
}

std::uint64_t name_key(const char* name, std::size_t length);

// The records of all parts in the byte order of their names, which are all
// different; each part is emptied as it is taken. The keys are the sort's
// own afterwards. A large set is split by
// sampled names into ranges sorted at once on a thread per core.
std::vector<NameRecord> sort_by_name(const std::vector<std::vector<NameRecord>*>& parts,
                                     const std::vector<const char*>& blocks);
