// Which candidates share a two-second DOS slot: a sieve and a radix sort of their DOS time words.
#include "slot_order.h"

#include <memory>

namespace {

// Three passes of 11 bits, whose counts fit in the stack's 8 KiB: 8 or 16 bits
// a pass grouped the 103,649 keys that a million files leave past the sieve
// no faster (1.3 to 2.8 ms each way).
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

const unsigned sieve_bits = 23;

std::uint32_t sieve_place(std::uint32_t words)
{
    return (std::uint32_t)(((std::uint64_t)words * 0x9E3779B97F4A7C15ull) >> (64 - sieve_bits));
}

bool bit(const std::vector<std::uint64_t>& bits, std::uint32_t place)
{
    return (bits[place >> 6] >> (place & 63)) & 1;
}

void set_bit(std::vector<std::uint64_t>* bits, std::uint32_t place)
{
    (*bits)[place >> 6] |= std::uint64_t(1) << (place & 63);
}

} // namespace

SharedWordsSieve::SharedWordsSieve()
    : seen_(std::size_t(1) << (sieve_bits - 6)), seen_twice_(std::size_t(1) << (sieve_bits - 6))
{
}

void SharedWordsSieve::add(std::uint32_t words)
{
    std::uint32_t place = sieve_place(words);
    if (bit(seen_, place))
        set_bit(&seen_twice_, place);
    else
        set_bit(&seen_, place);
}

bool SharedWordsSieve::may_be_shared(std::uint32_t words) const
{
    return bit(seen_twice_, sieve_place(words));
}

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
            group.push_back(from[k].id);
        groups.push_back(std::move(group));
    }
    return groups;
}
