// The listing's blocks of names and stat results.
#include "name_blocks.h"

#include <algorithm>

namespace {

// Packs stat results into their blocks and orders the blocks that workers deliver in arbitrary
// order. After put_in_sequence a BlockRef's block part indexes blocks_ directly, so size_at and
// mark_shared_slots may be called only after it.
const std::uint16_t SIZE_APART = UINT16_MAX;

} // namespace

void NameBlock::add_found(const FoundFile& file, FileSize size)
{
    found.push_back(file);
    FoundFile& kept = found.back();
    std::uint64_t bits = (std::uint64_t)size;
    // A 5 GiB file stores high 1 and low 0x40000000. High parts from 0xFFFF up go apart, because
    // that value is the marker.
    if ((bits >> 32) < SIZE_APART) {
        kept.size_low = (std::uint32_t)bits;
        kept.size_high = (std::uint16_t)(bits >> 32);
        return;
    }
    kept.size_high = SIZE_APART;
    // Indexes only grow here, which keeps large_sizes sorted for size_at's binary search.
    large_sizes.push_back(LargeSize{ (std::uint32_t)(found.size() - 1), size });
}

void NameBlocks::put_in_sequence()
{
    // Sequences must be exactly 0 to count - 1, each once: a gap would leave a null block.
    std::vector<std::unique_ptr<NameBlock>> by_sequence(blocks_.size());
    for (std::unique_ptr<NameBlock>& block : blocks_)
        by_sequence[block->sequence] = std::move(block);
    blocks_.swap(by_sequence);
    names_.clear();
    for (const std::unique_ptr<NameBlock>& block : blocks_)
        names_.push_back(block->names.get());
}

void NameBlocks::release()
{
    // Swapping with an empty vector gives the capacity back, which clear() would keep.
    std::vector<std::unique_ptr<NameBlock>>().swap(blocks_);
    std::vector<const char*>().swap(names_);
}

FileSize NameBlocks::size_at(BlockRef found) const
{
    const NameBlock& block = *blocks_[block_of(found)];
    std::uint32_t index = (std::uint32_t)index_in_block(found);
    const FoundFile& file = block.found[index];
    if (file.size_high != SIZE_APART)
        return (FileSize)((std::uint64_t)file.size_high << 32 | file.size_low);
    auto large = std::lower_bound(block.large_sizes.begin(), block.large_sizes.end(), index,
                                  [](const LargeSize& a, std::uint32_t b) { return a.found < b; });
    return large->size;
}

std::size_t NameBlocks::candidate_count() const
{
    std::size_t count = 0;
    for (const std::unique_ptr<NameBlock>& block : blocks_)
        count += block->found.size();
    return count;
}

void NameBlocks::mark_shared_slots(const std::vector<BlockRef>& refs)
{
    for (const std::unique_ptr<NameBlock>& block : blocks_)
        block->shares_slot.assign(block->found.size(), false);
    for (BlockRef ref : refs)
        blocks_[block_of(ref)]->shares_slot[index_in_block(ref)] = true;
}
