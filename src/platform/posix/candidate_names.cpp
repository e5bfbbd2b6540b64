// The candidates' DOS names: the deciding names sorted, named over the usable cores, and matched.
#include "candidate_names.h"

#include "dos_names.h"
#include "short_names.h"
#include "thread_share.h"

#include <algorithm>
#include <malloc.h>
#include <memory>

namespace {

// Below this many names a share of naming work is not worth a thread: a share
// per core made 4,096 names 1 ms slower (8.0 against 7.0 ms) and 32,768 no
// faster; a million took 655 ms on one thread where 15 shares take 547.
const std::size_t names_per_share = 1 << 15;

// The extensions of the candidates' DOS names, one bit each.
class ExtensionSet {
public:
    ExtensionSet() : bits_(PACKED_EXTENSIONS) {}
    void add(PackedName extension) { bits_[(std::size_t)extension] = true; }
    bool contains(PackedName extension) const { return bits_[(std::size_t)extension]; }

private:
    std::vector<bool> bits_;
};

void keep_deciding_names(NameBlocks* blocks, const DosPattern& pattern)
{
    if (pattern.matches_all)
        return;
    ExtensionSet extensions;
    for (std::size_t b = 0; b < blocks->count(); b++)
        for (const ListedName& record : blocks->block(b).records)
            if (record.found != NO_ITEM)
                extensions.add(extension_of(blocks->name_at(record.name)));
    for (std::size_t b = 0; b < blocks->count(); b++) {
        std::vector<ListedName>& records = blocks->block(b).records;
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const ListedName& record) {
                                         return record.found == NO_ITEM
                                             && !extensions.contains(extension_of(blocks->name_at(record.name)));
                                     }),
                      records.end());
    }
}

} // namespace

std::vector<NameRecord> deciding_names_in_order(NameBlocks* blocks, const DosPattern& pattern)
{
    keep_deciding_names(blocks, pattern);
    std::vector<std::vector<ListedName>*> parts;
    for (std::size_t b = 0; b < blocks->count(); b++)
        parts.push_back(&blocks->block(b).records);
    std::vector<NameRecord> sorted = sort_by_name(parts, blocks->names());
    // The listing's records were made and freed on the worker threads, whose
    // heaps keep them resident: handing those pages back before the naming
    // pass lowers the peak of a million files by 3 MiB.
    malloc_trim(0);
    return sorted;
}

void name_in_order(std::vector<NameRecord>* records, const NameBlocks& blocks)
{
    std::size_t count = records->size();
    std::unique_ptr<NameKind[]> kinds(new NameKind[count]);
    std::size_t shares = std::min(usable_cores(), count / names_per_share + 1);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            NameRecord& record = (*records)[i];
            NameKey key = plain_name_or_family(blocks.name_at(record.name));
            record.key = key.packed;
            kinds[i] = kind_of(key);
        }
    });
    name_directory(records, kinds.get());
}

void keep_matches(std::vector<NameRecord>* records, const NameBlocks& blocks, const DosPattern& pattern)
{
    std::size_t kept = 0;
    for (const NameRecord& record : *records) {
        if (record.found == NO_ITEM)
            continue;
        NameRecord match = record;
        if (match.key != 0 && !pattern_matches(pattern, match.key) && !host_name_matches(pattern, blocks.name_at(match.name)))
            match.key = 0;
        (*records)[kept++] = match;
    }
    records->resize(kept);
}
