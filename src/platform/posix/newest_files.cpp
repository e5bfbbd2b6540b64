// The newest files of a directory: the few candidates each batch keeps, ranked, named and checked.
#include "newest_files.h"

#include "platform/command_file.h"

#include "dos_time.h"
#include "few_names.h"
#include "slot_order.h"
#include "stat_workers.h"
#include "thread_share.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// DOS times are local, and a zone's offset changes: a file older than
// another can show a later local time, but never by more than the offsets
// of one zone lie apart. RFC 8536 keeps a zone's offsets within -89,999 and
// 93,599 seconds, and a TZ string reaches +-24:59:59.
const std::int64_t offset_span = 93599 + 89999;

// A candidate that may be among the newest.
struct RecentFile {
    CompactTime compact;               // its time as the thresholds compare it
    BlockRef name;
    FullTime modified;
    FileSize size;
    unsigned char attribute;
    bool host_name_matches;            // else only a DOS name of its can match
};

// A listing batch's names, one after another, and its few candidates.
struct RecentBlock {
    std::size_t sequence;
    std::unique_ptr<char[]> names;
    std::size_t name_bytes;
    std::vector<RecentFile> kept;
    bool cut;                          // some candidates were left out
};

// Keeps the candidates within twice the offset span of the batch's
// count-th newest: the count newest of the whole directory are among them,
// and so is every file within one offset span of those.
bool keep_newest(std::vector<RecentFile>* files, std::size_t count)
{
    if (files->size() <= count)
        return false;
    std::vector<CompactTime> times;
    times.reserve(files->size());
    for (const RecentFile& file : *files)
        times.push_back(file.compact);
    std::nth_element(times.begin(), times.begin() + (std::ptrdiff_t)(count - 1), times.end(),
                     [](CompactTime a, CompactTime b) { return a > b; });
    std::int64_t from = (std::int64_t)times[count - 1] - 2 * offset_span;
    files->erase(std::remove_if(files->begin(), files->end(),
                                [from](const RecentFile& file) { return (std::int64_t)file.compact < from; }),
                 files->end());
    return true;
}

// Regular files only: a directory is never asked for here. The archive bit
// starts set, as in the full search.
bool stat_recent(int directory_fd, const char* name, RecentFile* file)
{
    struct stat st;
    if (fstatat(directory_fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
        return false;
    file->attribute = (unsigned char)(((st.st_mode & S_IWUSR) == 0 ? ATTRIBUTE_READ_ONLY : 0) | ATTRIBUTE_ARCHIVE);
    file->compact = compact_time(st.st_mtim.tv_sec);
    file->modified = FullTime{ st.st_mtim.tv_sec, st.st_mtim.tv_nsec };
    file->size = (FileSize)st.st_size;
    return true;
}

std::unique_ptr<RecentBlock> block_of_batch(const ListingBatch& batch, const SearchRules& rules, std::size_t count,
                                            int directory_fd)
{
    std::unique_ptr<RecentBlock> block = std::make_unique<RecentBlock>();
    block->sequence = batch.sequence;
    std::size_t name_count;
    count_names(batch, &name_count, &block->name_bytes);
    block->names.reset(new char[block->name_bytes]);
    std::vector<RecentFile> files;
    std::size_t used = 0;
    for_each_entry(batch, [&](const struct dirent64* entry) {
        const char* name = entry->d_name;
        std::size_t length = std::strlen(name);
        char* copy = block->names.get() + used;
        std::memcpy(copy, name, length + 1);
        Candidacy candidacy = candidacy_of(entry, rules);
        RecentFile file = {};
        if (candidacy != NO_CANDIDATE && stat_recent(directory_fd, copy, &file)) {
            file.name = block_ref(batch.sequence, used);
            file.host_name_matches = candidacy == HOST_NAME_MATCHES;
            files.push_back(file);
        }
        used += length + 1;
    });
    block->cut = keep_newest(&files, count);
    block->kept.assign(files.begin(), files.end());
    return block;
}

// Every block of the listing, by sequence.
class RecentBlocks {
public:
    void add(std::unique_ptr<RecentBlock> block) { blocks_.push_back(std::move(block)); }

    void put_in_sequence()
    {
        std::vector<std::unique_ptr<RecentBlock>> by_sequence(blocks_.size());
        for (std::unique_ptr<RecentBlock>& block : blocks_)
            by_sequence[block->sequence] = std::move(block);
        blocks_.swap(by_sequence);
        for (const std::unique_ptr<RecentBlock>& block : blocks_)
            names_.push_back(block->names.get());
    }

    std::size_t count() const { return blocks_.size(); }
    bool any_cut() const
    {
        for (const std::unique_ptr<RecentBlock>& block : blocks_)
            if (block->cut)
                return true;
        return false;
    }
    const RecentBlock& block(std::size_t index) const { return *blocks_[index]; }
    const char* name_at(BlockRef name) const { return ::name_at(names_, name); }

private:
    std::vector<std::unique_ptr<RecentBlock>> blocks_;
    std::vector<const char*> names_;
};

// Reads the listing into blocks. false when reading fails or the listing has
// more batches than a BlockRef reaches.
bool read_recent_blocks(int directory_fd, const SearchRules& rules, std::size_t count, RecentBlocks* blocks)
{
    return read_listing_into_blocks(directory_fd, blocks, [&](const ListingBatch& batch, int worker_fd) {
        return block_of_batch(batch, rules, count, worker_fd);
    });
}

// A kept candidate with its DOS time words, as the list ranks it.
struct Ranked {
    const RecentFile* file;
    const char* host_name;
    std::uint32_t words;               // the date word above the time word
};

// The list's order: newer words first; within one two-second slot the newer
// full time, then the byte order of the names, as the full search delivers them.
bool ranks_before(const Ranked& a, const Ranked& b)
{
    if (a.words != b.words)
        return a.words > b.words;
    if (is_newer(a.file->modified, b.file->modified))
        return true;
    if (is_newer(b.file->modified, a.file->modified))
        return false;
    return std::strcmp(a.host_name, b.host_name) < 0;
}

// The kept candidates from the threshold on, ranked. Where a batch kept
// only some, the threshold lies twice the offset span below the count-th
// newest of them all: every candidate from there on is kept, for no batch's
// count-th newest is newer. INT64_MIN where every candidate was kept.
std::vector<Ranked> ranked_candidates(const RecentBlocks& blocks, std::size_t count, std::int64_t* threshold)
{
    std::vector<const RecentFile*> kept;
    for (std::size_t b = 0; b < blocks.count(); b++)
        for (const RecentFile& file : blocks.block(b).kept)
            kept.push_back(&file);
    *threshold = INT64_MIN;
    if (blocks.any_cut()) {
        std::nth_element(kept.begin(), kept.begin() + (std::ptrdiff_t)(count - 1), kept.end(),
                         [](const RecentFile* a, const RecentFile* b) { return a->compact > b->compact; });
        *threshold = (std::int64_t)kept[count - 1]->compact - 2 * offset_span;
    }
    std::vector<Ranked> ranked;
    for (const RecentFile* file : kept) {
        if ((std::int64_t)file->compact < *threshold)
            continue;
        unsigned short time, date;
        compact_time_words(file->compact, &time, &date);
        ranked.push_back(Ranked{ file, blocks.name_at(file->name), (std::uint32_t)date << 16 | time });
    }
    std::sort(ranked.begin(), ranked.end(), ranks_before);
    return ranked;
}

DirEntry entry_of(const Ranked& ranked)
{
    DirEntry entry = {};
    entry.attribute = ranked.file->attribute;
    entry.time = (unsigned short)(ranked.words & 0xFFFF);
    entry.date = (unsigned short)(ranked.words >> 16);
    entry.size = ranked.file->size;
    std::strcpy(entry.host_name, ranked.host_name);
    return entry;
}

// Whether the scan keeps the entry, as far as its host name tells: it is not
// the run's command file, and its stored DOS attribute is neither hidden nor
// system. A name too long for an entry is never delivered.
bool kept_by_scan(const Ranked& ranked, DirEntry* entry)
{
    if (std::strlen(ranked.host_name) >= sizeof entry->host_name)
        return false;
    *entry = entry_of(ranked);
    if (is_command_file(entry))
        return false;
    DirEntry completed = *entry;
    if (complete_entry(&completed) != 0)
        throw std::bad_alloc();
    return (completed.attribute & (ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM)) == 0;
}

// Past this many blocks the names are passed through on the usable cores.
const std::size_t blocks_apart_from = 16;

// The DOS names of the few, from the names of every block.
std::vector<PackedName> dos_names_of(const std::vector<const char*>& host_names, const RecentBlocks& blocks)
{
    FewNames few(host_names);
    while (!few.settled()) {
        std::size_t count = blocks.count();
        std::size_t shares = count < blocks_apart_from ? 1 : std::min(usable_cores(), count);
        std::vector<std::vector<const char*>> parts(shares);
        run_each(shares, [&](std::size_t k) {
            for (std::size_t b = count * k / shares; b < count * (k + 1) / shares; b++) {
                const RecentBlock& block = blocks.block(b);
                for (const char* name = block.names.get(); name < block.names.get() + block.name_bytes;
                     name += std::strlen(name) + 1)
                    if (few.wants(name))
                        parts[k].push_back(name);
            }
        });
        std::vector<const char*> wanted;
        for (const std::vector<const char*>& part : parts)
            wanted.insert(wanted.end(), part.begin(), part.end());
        few.decide(wanted);
    }
    std::vector<PackedName> names;
    for (std::size_t i = 0; i < host_names.size(); i++)
        names.push_back(few.dos_name(i));
    return names;
}

} // namespace

bool newest_search_fits(const SearchRules& rules)
{
    if (!rules.pattern.host_names || rules.attribute != 0)
        return false;
    for (char c : rules.pattern.fields)
        if (c == '~')
            return false;
    return rules.pattern.host_base.find('~') == std::string::npos
        && rules.pattern.host_extension.find('~') == std::string::npos;
}

// The ranked candidates are taken in turn, as many at a time as the list
// still has room for, and named together; one whose host name does not
// match is kept only where its DOS name does.
int newest_entries(int directory_fd, const SearchRules& rules, std::size_t count, std::vector<DirEntry>* chosen)
{
    RecentBlocks blocks;
    if (!read_recent_blocks(directory_fd, rules, count, &blocks))
        return DOS_PATH_NOT_FOUND;
    std::int64_t threshold;
    std::vector<Ranked> ranked = ranked_candidates(blocks, count, &threshold);
    std::size_t next = 0;
    std::size_t last_taken = 0;
    while (chosen->size() < count && next < ranked.size()) {
        std::vector<std::size_t> turn;
        std::vector<DirEntry> entries;
        std::vector<const char*> host_names;
        while (next < ranked.size() && chosen->size() + turn.size() < count) {
            DirEntry entry;
            if (kept_by_scan(ranked[next], &entry)) {
                turn.push_back(next);
                entries.push_back(entry);
                host_names.push_back(ranked[next].host_name);
            }
            next++;
        }
        std::vector<PackedName> dos_names = dos_names_of(host_names, blocks);
        for (std::size_t i = 0; i < turn.size(); i++) {
            const Ranked& candidate = ranked[turn[i]];
            if (dos_names[i] == 0 || (!candidate.file->host_name_matches && !pattern_matches(rules.pattern, dos_names[i])))
                continue;
            unpack_short_name(dos_names[i], entries[i].name);
            chosen->push_back(entries[i]);
            last_taken = turn[i];
        }
    }
    if (threshold == INT64_MIN)
        return 0;
    // Every candidate left out is older than the threshold: its local time
    // comes before that of a file one offset span above it.
    bool exact = chosen->size() == count && (std::int64_t)ranked[last_taken].file->compact >= threshold + offset_span;
    if (!exact)
        chosen->clear();
    return exact ? 0 : NEWEST_UNDECIDED;
}
