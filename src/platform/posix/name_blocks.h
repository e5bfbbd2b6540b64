// The listing as the search keeps it: a block of names and stat results for
// each listing batch, and the one set of accessors that unpacks a BlockRef.
#pragma once

#include "block_ref.h"
#include "dir_entry_record.h"
#include "dos_time.h"
#include "name_sort.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the stat of one candidate gave; present is false for anything but a
// regular file or a directory. The time is converted to DOS words after the
// listing is read, on one thread: converting on the stat threads, each taking
// localtime_r's lock, cost more than the conversions. The size keeps 48 bits:
// a larger one (a sparse file of 256 TiB or more) is kept apart by its block.
// 12 bytes where a whole size took 16 lower the peak of a million files by
// 4 MiB.
struct FoundFile {
    union {
        CompactTime modified;          // until converted
        struct {
            unsigned short time;
            unsigned short date;
        } words;
    };
    std::uint32_t size_low;
    std::uint16_t size_high;           // SIZE_APART: the size is in the block's large_sizes
    unsigned char attribute;
    bool present;
};

static_assert(sizeof(FoundFile) == 12, "a stat result takes 12 bytes");

// A size too large for a stat result, by the index of its stat result.
struct LargeSize {
    std::uint32_t found;
    FileSize size;
};

// One listing batch as the search keeps it: its names, one after another, a
// record for every name, and a stat result for every candidate.
struct NameBlock {
    std::size_t sequence;
    std::unique_ptr<char[]> names;
    std::vector<ListedName> records;
    std::vector<FoundFile> found;
    std::vector<LargeSize> large_sizes;  // by found, ascending
    std::vector<bool> shares_slot;       // by stat result: another file has its DOS time words

    // Appends a stat result with the size, which stays apart when it passes 48 bits.
    void add_found(const FoundFile& file, FileSize size);
};

// Every block of one listing, by sequence once it is read.
class NameBlocks {
public:
    // Blocks come as the workers end them; put_in_sequence orders them once
    // the listing is read.
    void add(std::unique_ptr<NameBlock> block) { blocks_.push_back(std::move(block)); }
    void put_in_sequence();
    void release();

    std::size_t count() const { return blocks_.size(); }
    NameBlock& block(std::size_t index) { return *blocks_[index]; }
    const NameBlock& block(std::size_t index) const { return *blocks_[index]; }

    // The blocks' names, by sequence, for the name sort.
    const std::vector<const char*>& names() const { return names_; }

    const char* name_at(BlockRef name) const { return ::name_at(names_, name); }
    const FoundFile& found_at(BlockRef found) const
    {
        return blocks_[block_of(found)]->found[index_in_block(found)];
    }
    FileSize size_at(BlockRef found) const;
    bool shares_slot(BlockRef found) const { return blocks_[block_of(found)]->shares_slot[index_in_block(found)]; }

    // The candidates' stat results, of every block.
    std::size_t candidate_count() const;

    // Calls visit(ref, found) for every stat result, block by block.
    template <typename Visit>
    void for_each_found(Visit visit)
    {
        for (std::size_t b = 0; b < blocks_.size(); b++) {
            std::vector<FoundFile>& found = blocks_[b]->found;
            for (std::size_t i = 0; i < found.size(); i++)
                visit(block_ref(b, i), found[i]);
        }
    }

    // Marks the stat results of refs as sharing their slot, every other not.
    void mark_shared_slots(const std::vector<BlockRef>& refs);

private:
    std::vector<std::unique_ptr<NameBlock>> blocks_;
    std::vector<const char*> names_;
};

// A block's name by its ref, before the blocks are in sequence.
inline const char* name_in_block(const NameBlock& block, BlockRef name)
{
    return block.names.get() + index_in_block(name);
}
