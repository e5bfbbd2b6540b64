// A directory's DOS names, extension by extension over a few threads.
#include "dos_names.h"

#include "thread_share.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Below this many names one pass names them all: the extensions named on a
// thread per core made 4,096 names 1 ms slower (11.8 against 10.8 ms) and
// 16,384 no faster; one pass over a million names took 125 ms longer.
const std::size_t grouped_from = 1 << 14;

// The names of one extension: order[begin, end) are their indexes, in byte order.
struct Group {
    std::size_t begin;
    std::size_t end;
};

void name_group(NameRecord* records, const NameKind* kinds, const std::uint32_t* order, const Group& group)
{
    assign_short_names(RecordNames{ reinterpret_cast<unsigned char*>(records) + offsetof(NameRecord, key),
                                    sizeof(NameRecord), order + group.begin, kinds, group.end - group.begin });
}

PackedName extension_part(PackedName name) { return name % PACKED_EXTENSIONS; }

} // namespace

void name_directory(std::vector<NameRecord>* record_list, const NameKind* kinds)
{
    NameRecord* records = record_list->data();
    std::size_t count = record_list->size();
    std::vector<std::uint32_t> order(count);
    if (count < grouped_from) {
        for (std::size_t i = 0; i < count; i++)
            order[i] = (std::uint32_t)i;
        name_group(records, kinds, order.data(), Group{ 0, count });
        return;
    }
    // A counting sort by extension keeps byte order within each.
    std::vector<std::uint32_t> starts(PACKED_EXTENSIONS + 1);
    for (std::size_t i = 0; i < count; i++)
        starts[(std::size_t)extension_part(records[i].key) + 1]++;
    std::vector<Group> groups;
    for (std::size_t e = 0; e < PACKED_EXTENSIONS; e++) {
        if (starts[e + 1] != 0)
            groups.push_back(Group{ starts[e], starts[e] + starts[e + 1] });
        starts[e + 1] += starts[e];
    }
    for (std::size_t i = 0; i < count; i++)
        order[starts[(std::size_t)extension_part(records[i].key)]++] = (std::uint32_t)i;
    // The largest first, so that no thread starts a large one last.
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.end - a.begin > b.end - b.begin; });
    std::atomic<std::size_t> next{ 0 };
    run_each(std::min(usable_cores(), groups.size()), [&](std::size_t) {
        for (std::size_t g = next++; g < groups.size(); g = next++)
            name_group(records, kinds, order.data(), groups[g]);
    });
}
