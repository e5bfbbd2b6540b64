// The candidates' times: DOS words for every one, and for the few that share a
// slot their full times read again, to order them.
#include "candidate_times.h"

#include "slot_order.h"
#include "thread_share.h"

#include <sys/stat.h>

namespace {

// The delivery is read in shares of at least this many places: a million
// files give their keys in 1.6 to 2 ms in 15 shares where one thread took 5.5
// to 7.6, and a share per core made 1,000 files 0.8 ms slower (8.1 against
// 7.3).
const std::size_t places_per_share = 1 << 16;

// The shared slots are ordered in shares of at least this many: the 2,929 of
// a million files in 4 ms in 12 shares where one thread took 18 to 25; the 26
// of 100,000 files take 0.3 ms on one, where a share per core made the whole
// run 1.4 ms slower.
const std::size_t slots_per_share = 256;

std::uint32_t words_of(const FoundFile& found)
{
    return (std::uint32_t)found.words.date << 16 | found.words.time;
}

// The words and delivery places of the candidates to be delivered that share
// their slot, in delivery order; the delivery is read in shares at once.
std::vector<SlotKey> shared_slot_keys(const std::vector<NameRecord>& delivery, const NameBlocks& blocks,
                                      bool directories)
{
    std::size_t count = delivery.size();
    std::size_t shares = std::min(usable_cores(), count / places_per_share + 1);
    std::vector<std::vector<SlotKey>> parts(shares);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            if (!blocks.shares_slot(delivery[i].found))
                continue;
            const FoundFile& found = blocks.found_at(delivery[i].found);
            if (is_deliverable(delivery[i], found, directories))
                parts[k].push_back(SlotKey{ words_of(found), (std::uint32_t)i });
        }
    });
    std::vector<SlotKey> keys;
    for (const std::vector<SlotKey>& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// The full modification time of a candidate, read again: only the few that
// share a slot need it (some 6,000 of a million files spread over ten years,
// read again in about 3 ms on all cores), which keeps every stat result to
// 12 bytes. One gone since counts as the oldest.
FullTime modified_at(const char* name, int directory_fd)
{
    struct stat st;
    if (fstatat(directory_fd, name, &st, 0) != 0)
        return FullTime{ 0, 0 };
    return FullTime{ st.st_mtim.tv_sec, st.st_mtim.tv_nsec };
}

// Puts the members of one slot, at their places, in the order the list keeps them.
void order_slot(std::vector<NameRecord>* delivery, const std::vector<std::uint32_t>& places, const NameBlocks& blocks,
                int directory_fd)
{
    std::vector<TimedEntry<NameRecord>> members;
    members.reserve(places.size());
    for (std::uint32_t place : places) {
        const NameRecord& record = (*delivery)[place];
        members.push_back(TimedEntry<NameRecord>{ record, modified_at(blocks.name_at(record.name), directory_fd) });
    }
    order_by_full_time(&members);
    for (std::size_t k = 0; k < places.size(); k++)
        (*delivery)[places[k]] = members[k].entry;
}

} // namespace

void convert_times(NameBlocks* blocks)
{
    blocks->for_each_found([](BlockRef, FoundFile& found) {
        if (found.present) {
            CompactTime modified = found.modified;
            compact_time_words(modified, &found.words.time, &found.words.date);
        }
    });
    std::vector<BlockRef> shared = ids_in_shared_slots(blocks->candidate_count(), [&](auto add) {
        blocks->for_each_found([&](BlockRef ref, const FoundFile& found) {
            if (found.present)
                add(words_of(found), ref);
        });
    });
    blocks->mark_shared_slots(shared);
}

// The slots are apart, so they are ordered on the usable cores at once.
void order_within_slots(std::vector<NameRecord>* delivery, const NameBlocks& blocks, int directory_fd,
                        bool directories)
{
    std::vector<std::vector<std::uint32_t>> slots = equal_word_groups(shared_slot_keys(*delivery, blocks, directories));
    std::size_t count = slots.size();
    std::size_t shares = std::min(usable_cores(), count / slots_per_share + 1);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++)
            order_slot(delivery, slots[i], blocks, directory_fd);
    });
}
