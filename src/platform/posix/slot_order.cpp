// Which candidates share a two-second DOS slot: the groups the search orders by their full times.
#include "slot_order.h"

#include <memory>

namespace {

// Three passes of 11 bits: each pass's counts and write positions stay in the cache.
const unsigned digit_bits = 11;
const unsigned passes = 3;
const std::uint32_t digit_values = 1u << digit_bits;

// One stable counting pass over the digit of words at shift.
void sort_by_digit(const SlotKey* from, SlotKey* to, std::size_t count, unsigned shift)
{
    std::uint32_t starts[digit_values + 1] = {};
    for (std::size_t i = 0; i < count; i++)
        starts[((from[i].words >> shift) & (digit_values - 1)) + 1]++;
    for (std::uint32_t d = 1; d <= digit_values; d++)
        starts[d] += starts[d - 1];
    for (std::size_t i = 0; i < count; i++)
        to[starts[(from[i].words >> shift) & (digit_values - 1)]++] = from[i];
}

} // namespace

std::vector<std::vector<std::uint32_t>> equal_word_groups(const std::vector<SlotKey>& keys)
{
    std::vector<std::vector<std::uint32_t>> groups;
    std::size_t count = keys.size();
    if (count < 2)
        return groups;
    std::unique_ptr<SlotKey[]> buffers[2] = { std::unique_ptr<SlotKey[]>(new SlotKey[count]),
                                              std::unique_ptr<SlotKey[]>(new SlotKey[count]) };
    const SlotKey* from = keys.data();
    for (unsigned pass = 0; pass < passes; pass++) {
        SlotKey* to = buffers[pass % 2].get();
        sort_by_digit(from, to, count, pass * digit_bits);
        from = to;
    }
    for (std::size_t begin = 0, end; begin < count; begin = end) {
        for (end = begin + 1; end < count && from[end].words == from[begin].words; end++) {
        }
        if (end - begin < 2 || from[begin].words == NO_WORDS)
            continue;
        std::vector<std::uint32_t> group;
        for (std::size_t k = begin; k < end; k++)
            group.push_back(from[k].place);
        groups.push_back(std::move(group));
    }
    return groups;
}
