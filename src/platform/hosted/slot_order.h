// Which candidates share a two-second DOS slot: the groups the search orders by their full times.
#pragma once

#include <cstdint>
#include <vector>

// A candidate's DOS date and time words (date above), and its place in the delivery.
struct SlotKey {
    std::uint32_t words;
    std::uint32_t place;
};

// No candidate has these words: a DOS date never has month 15.
const std::uint32_t NO_WORDS = UINT32_MAX;

// The groups of two or more keys with equal words (NO_WORDS left out), each
// group's places ascending. The keys come in ascending places; a radix sort
// of the 32 bits of words groups them in linear time.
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
