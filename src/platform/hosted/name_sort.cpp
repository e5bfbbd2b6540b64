// Sorting a directory's names: a sample sort over the usable cores.
#include "name_sort.h"

#include "thread_share.h"

#include <algorithm>
#include <cstring>

namespace {

// Below this many records one thread sorts them all: a range per core made
// 4,096 names 2.6 ms slower (13.8 against 11.2 ms) and 32,768 no faster; a
// million sorted on one thread took 50 ms longer.
const std::size_t parallel_from = 1 << 16;

// The names sampled for each range to find the splitters: 16 or 256 sorted a
// million names no faster nor slower, as far as measured.
const std::size_t samples_per_range = 64;

// The 8 bytes from text on, big-endian, NUL-filled after its end.
std::uint64_t key_at(const char* text)
{
    std::uint64_t value = 0;
    bool ended = false;
    for (std::size_t i = 0; i < 8; i++) {
        ended = ended || text[i] == '\0';
        value = value << 8 | (ended ? 0u : (unsigned char)text[i]);
    }
    return value;
}

NameRecord record_of(const ListedName& name, const std::vector<const char*>& blocks)
{
    return NameRecord{ key_at(name_at(blocks, name.name)), name.name, name.found };
}

struct ByName {
    const std::vector<const char*>* blocks;

    bool operator()(const NameRecord& a, const NameRecord& b) const
    {
        if (a.key != b.key)
            return a.key < b.key;
        // Equal keys without a NUL in them: the names differ further on.
        if ((a.key & 0xFF) == 0)
            return false;
        return std::strcmp(name_at(*blocks, a.name) + 8, name_at(*blocks, b.name) + 8) < 0;
    }
};

// Names spread evenly over the parts, sorted; ranges - 1 of them split the ranges.
std::vector<NameRecord> splitters(const std::vector<std::vector<ListedName>*>& parts, std::size_t total,
                                  std::size_t ranges, const ByName& less)
{
    std::size_t stride = std::max<std::size_t>(1, total / (ranges * samples_per_range));
    std::vector<NameRecord> samples;
    std::size_t at = 0;
    for (const std::vector<ListedName>* part : parts) {
        for (; at < part->size(); at += stride)
            samples.push_back(record_of((*part)[at], *less.blocks));
        at -= part->size();
    }
    std::sort(samples.begin(), samples.end(), less);
    std::vector<NameRecord> cuts;
    for (std::size_t k = 1; k < ranges; k++)
        cuts.push_back(samples[samples.size() * k / ranges]);
    return cuts;
}

// Sorts records whose names agree on their first depth bytes, and whose keys
// hold the 8 bytes after those: by the keys alone, then each run of equal
// keys by the next 8 bytes. Keys read no name, and each name is read once
// for each 8 bytes it shares with another, however often it is compared.
void sort_from(NameRecord* begin, NameRecord* end, std::size_t depth, const std::vector<const char*>& blocks)
{
    std::sort(begin, end, [](const NameRecord& a, const NameRecord& b) { return a.key < b.key; });
    for (NameRecord* run = begin; run != end;) {
        NameRecord* run_end = run + 1;
        while (run_end != end && run_end->key == run->key)
            run_end++;
        // Names are all different: equal keys hold no NUL, and the names go on.
        if (run_end - run > 1) {
            for (NameRecord* record = run; record != run_end; record++) {
                record->key = key_at(name_at(blocks, record->name) + depth + 8);
            }
            sort_from(run, run_end, depth + 8, blocks);
        }
        run = run_end;
    }
}

std::size_t range_of(const NameRecord& record, const std::vector<NameRecord>& cuts, const ByName& less)
{
    return (std::size_t)(std::upper_bound(cuts.begin(), cuts.end(), record, less) - cuts.begin());
}

} // namespace

std::vector<NameRecord> sort_by_name(const std::vector<std::vector<ListedName>*>& parts,
                                     const std::vector<const char*>& blocks)
{
    const ByName less{ &blocks };
    std::size_t total = 0;
    for (const std::vector<ListedName>* part : parts)
        total += part->size();
    std::size_t ranges = std::min(usable_cores(), total / parallel_from + 1);
    std::vector<NameRecord> sorted(total);
    if (ranges == 1) {
        std::size_t at = 0;
        for (std::vector<ListedName>* part : parts) {
            for (const ListedName& name : *part)
                sorted[at++] = record_of(name, blocks);
            std::vector<ListedName>().swap(*part);
        }
        sort_from(sorted.data(), sorted.data() + sorted.size(), 0, blocks);
        return sorted;
    }
    std::vector<NameRecord> cuts = splitters(parts, total, ranges, less);
    // Each thread counts, then places, the records of its share of the parts
    // by range; where[part * ranges + range] is where the part's next record
    // of that range goes.
    std::vector<std::size_t> where(parts.size() * ranges);
    run_each(ranges, [&](std::size_t k) {
        for (std::size_t p = parts.size() * k / ranges; p < parts.size() * (k + 1) / ranges; p++)
            for (const ListedName& name : *parts[p])
                where[p * ranges + range_of(record_of(name, blocks), cuts, less)]++;
    });
    std::vector<std::size_t> range_start(ranges + 1);
    std::size_t at = 0;
    for (std::size_t r = 0; r < ranges; r++) {
        range_start[r] = at;
        for (std::size_t p = 0; p < parts.size(); p++) {
            std::size_t count = where[p * ranges + r];
            where[p * ranges + r] = at;
            at += count;
        }
    }
    range_start[ranges] = at;
    run_each(ranges, [&](std::size_t k) {
        for (std::size_t p = parts.size() * k / ranges; p < parts.size() * (k + 1) / ranges; p++) {
            for (const ListedName& name : *parts[p]) {
                NameRecord record = record_of(name, blocks);
                sorted[where[p * ranges + range_of(record, cuts, less)]++] = record;
            }
            std::vector<ListedName>().swap(*parts[p]);
        }
    });
    run_each(ranges, [&](std::size_t r) {
        sort_from(sorted.data() + range_start[r], sorted.data() + range_start[r + 1], 0, blocks);
    });
    return sorted;
}
