// A hash set, or a counter map, of packed DOS names: the tables the alias rule keeps for one directory.
#pragma once

#include "packed_name.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Open addressing, kept at most three quarters full: half full, the real
// names of an extension of 300,000 files took 8 MiB where they now take 4,
// for no time measured. A family key can be 0 (a name of blanks only); no
// packed value reaches the empty slot's mark.
class PackedTable {
public:
    // Room for expected keys before it grows; with_values makes it a map.
    PackedTable(std::size_t expected, bool with_values) : with_values_(with_values)
    {
        std::size_t capacity = 16;
        while (capacity * 3 < expected * 4)
            capacity *= 2;
        keys_.assign(capacity, empty_slot);
        if (with_values_)
            values_.assign(capacity, 0);
        mask_ = capacity - 1;
    }

    bool contains(PackedName key) const { return keys_[find(key)] == key; }

    // Inserts the key; false when it was there already.
    bool insert(PackedName key)
    {
        if (contains(key))
            return false;
        add(key);
        return true;
    }

    // The value of the key in a map, 0 for a new key.
    std::uint32_t& value(PackedName key) { return values_[add(key)]; }

private:
    static constexpr PackedName empty_slot = ~PackedName(0);

    // The slot of the key, taken for it if it was empty.
    std::size_t add(PackedName key)
    {
        std::size_t i = find(key);
        if (keys_[i] != key) {
            if ((used_ + 1) * 4 > keys_.size() * 3) {
                grow();
                i = find(key);
            }
            keys_[i] = key;
            used_++;
        }
        return i;
    }

    std::size_t find(PackedName key) const
    {
        std::size_t i = (std::size_t)((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
        while (keys_[i] != empty_slot && keys_[i] != key)
            i = (i + 1) & mask_;
        return i;
    }

    void grow()
    {
        std::vector<PackedName> old_keys;
        std::vector<std::uint32_t> old_values;
        old_keys.swap(keys_);
        old_values.swap(values_);
        keys_.assign(old_keys.size() * 2, empty_slot);
        if (with_values_)
            values_.assign(old_keys.size() * 2, 0);
        mask_ = keys_.size() - 1;
        for (std::size_t i = 0; i < old_keys.size(); i++)
            if (old_keys[i] != empty_slot) {
                std::size_t j = find(old_keys[i]);
                keys_[j] = old_keys[i];
                if (with_values_)
                    values_[j] = old_values[i];
            }
    }

    std::vector<PackedName> keys_;
    std::vector<std::uint32_t> values_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    bool with_values_;
};
