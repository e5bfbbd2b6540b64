// The order within a two-second DOS slot: which candidates share one, and how
// the list keeps those, by their full modification times.
//
// DOS times are two seconds apart, so several files often share a slot, and
// the list keeps such files in delivery order: within a slot the truly newest
// comes first, then the byte order of the names.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// A candidate's DOS date and time words (date above), and what the caller
// knows it by: its place in the delivery, say.
struct SlotKey {
    std::uint32_t words;
    std::uint32_t id;
};

// No candidate has these words: a DOS date never has month 15.
const std::uint32_t NO_WORDS = UINT32_MAX;

// The groups of two or more keys with equal words (NO_WORDS left out), each
// group's ids in the order of the keys. A radix sort of the 32 bits of words
// groups them in linear time.
std::vector<std::vector<std::uint32_t>> equal_word_groups(const std::vector<SlotKey>& keys);

// A first sieve for the words that more than one file has, in two bitmaps of
// 1 MiB: every file's words are added, then may_be_shared is false for all
// words that only one file had, and true for the few that two or more had
// (and, by the hash, for about one in nine of the others at a million
// files). Only those go on to equal_word_groups. Bitmaps of 2 MiB passed on
// half as many, for no time measured, and raised the peak by 2 MiB.
class SharedWordsSieve {
public:
    SharedWordsSieve();
    void add(std::uint32_t words);
    bool may_be_shared(std::uint32_t words) const;

private:
    std::vector<std::uint64_t> seen_;
    std::vector<std::uint64_t> seen_twice_;
};

// Below this many candidates the sieve's bitmaps cost more than they save: at
// 65,536 files marking took 3 to 6 ms through them, beside the naming, where
// grouping every file's words took 2 to 3, for 0.6 MiB less at the peak.
const std::size_t SIEVED_FROM = 1 << 16;

// The ids of the candidates that share their words with another, which the
// search orders by their full times once it knows the delivery order.
// each_candidate(add) calls add(words, id) for every one of count candidates,
// the same each time it is called: once, or twice through the sieve for many
// candidates (on a million files 2 to 4 ms and 4 MiB, where grouping every
// file's words took 10 to 14 ms and 24 MiB).
template <typename EachCandidate>
std::vector<std::uint32_t> ids_in_shared_slots(std::size_t count, EachCandidate each_candidate)
{
    bool sieved = count >= SIEVED_FROM;
    std::unique_ptr<SharedWordsSieve> sieve(sieved ? new SharedWordsSieve : nullptr);
    if (sieved)
        each_candidate([&](std::uint32_t words, std::uint32_t) { sieve->add(words); });
    std::vector<SlotKey> keys;
    each_candidate([&](std::uint32_t words, std::uint32_t id) {
        if (!sieved || sieve->may_be_shared(words))
            keys.push_back(SlotKey{ words, id });
    });
    std::vector<std::uint32_t> ids;
    for (const std::vector<std::uint32_t>& group : equal_word_groups(keys))
        ids.insert(ids.end(), group.begin(), group.end());
    return ids;
}

// A full modification time: seconds since 1970 and the nanoseconds within.
struct FullTime {
    std::int64_t seconds;
    long nanoseconds;
};

inline bool is_newer(const FullTime& a, const FullTime& b)
{
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.nanoseconds > b.nanoseconds;
}

// One entry of a slot, and its full modification time.
template <typename Entry>
struct TimedEntry {
    Entry entry;
    FullTime modified;
};

// The entries of one slot in the order the list keeps them: the newest first,
// equal full times in the order they came in.
template <typename Entry>
void order_by_full_time(std::vector<TimedEntry<Entry>>* slot)
{
    std::stable_sort(slot->begin(), slot->end(),
                     [](const TimedEntry<Entry>& a, const TimedEntry<Entry>& b) { return is_newer(a.modified, b.modified); });
}
