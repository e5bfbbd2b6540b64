// Where an item of a listing kept in blocks stands: one packing, unpacked only here.
#pragma once

#include <cstddef>
#include <cstdint>

// A block above BLOCK_INDEX_BITS, the item's index in the block below it: a
// name's byte offset among the block's names, or a stat result's number. A
// block holds one listing batch: under 2^15 bytes of names, each with its NUL.
using BlockRef = std::uint32_t;

enum { BLOCK_INDEX_BITS = 15 };

// No item: a name that is no candidate has no stat result.
const BlockRef NO_ITEM = UINT32_MAX;

// Refs are 32 bits: a listing of more blocks than this is refused.
const std::size_t MAX_BLOCKS = std::size_t(1) << (32 - BLOCK_INDEX_BITS);

inline BlockRef block_ref(std::size_t block, std::size_t index)
{
    return (BlockRef)(block << BLOCK_INDEX_BITS | index);
}

inline std::size_t block_of(BlockRef ref)
{
    return ref >> BLOCK_INDEX_BITS;
}

inline std::size_t index_in_block(BlockRef ref)
{
    return ref & ((1u << BLOCK_INDEX_BITS) - 1);
}
