// The file search over the host's directory listing. find_first runs the
// search's phases top-down: list the names (each listing batch is named and
// its candidates stat'ed on a worker as soon as it is read, a name that
// neither matches nor has a DOS name that could match left unstat'ed), put
// in byte order (the stand-in for directory order) the names that decide the
// candidates' DOS names, name them, match the whole DOS name or the host name, and order the
// files of one two-second slot by their full times; find_next then delivers
// the candidates in that order. The DOS attribute, kept apart from the
// listing, is read by complete_entry for the files the scan would keep only.
// Memory that runs short, on any thread, is thrown as std::bad_alloc up to
// the three calls of the contract, which give DOS_NOT_ENOUGH_MEMORY; the
// search has one more try on this thread alone before it gives up.
#include "platform/dir_entry.h"

#include "platform/command_file.h"

#include "command_file_path.h"
#include "dos_attribute.h"
#include "dos_names.h"
#include "dos_pattern.h"
#include "dos_time.h"
#include "drives.h"
#include "name_view.h"
#include "name_sort.h"
#include "search_failure.h"
#include "short_names.h"
#include "slot_order.h"
#include "stat_workers.h"
#include "thread_share.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::uint32_t NO_SLOT = UINT32_MAX;

// Below this many names a share of naming work is not worth a thread.
const std::size_t names_per_share = 1 << 15;

// Fewer candidates than this have their times converted before the names
// are sorted, without a thread.
const std::size_t converted_beside_from = 1 << 12;

// Places are 32 bits: a listing of more batches is refused.
const std::size_t max_blocks = std::size_t(1) << (32 - NAME_OFFSET_BITS);

// What the stat of one candidate gave; present is false for anything but a
// regular file. The time is converted to DOS words after the listing is read,
// on one thread: localtime_r's lock, taken by every stat thread, cost more
// than the conversions. The size keeps 48 bits: a larger one (a sparse file
// of 256 TiB or more) is kept apart by its block. 12 bytes where a whole
// size took 16 lower the peak of a million files by 4 MiB.
struct FoundFile {
    union {
        CompactTime modified;          // until converted
        struct {
            unsigned short time;
            unsigned short date;
        } words;
    };
    std::uint32_t size_low;
    std::uint16_t size_high;           // SIZE_APART: the size is in the block's large_sizes
    unsigned char attribute;
    bool present;
};

const std::uint16_t SIZE_APART = UINT16_MAX;

// A size too large for a stat result, by the index of its stat result.
struct LargeSize {
    std::uint32_t found;
    long size;
};

// One listing batch as the search keeps it: its names, one after another, a
// record for every name (slot: its candidate's stat result, or NO_SLOT), and
// a stat result for every candidate.
struct NameBlock {
    std::size_t sequence;
    std::unique_ptr<char[]> names;
    std::vector<ListedName> records;
    std::vector<FoundFile> found;
    std::vector<LargeSize> large_sizes;  // by found, ascending
    std::vector<bool> shares_slot;     // by stat result: another file has its DOS time words
};

struct SearchRules {
    DosPattern pattern;
    int attribute;
};

// The one search at a time. The directory stays open after the search has
// ended, for complete_entry, until the next one starts.
struct Search {
    std::string directory;
    int directory_fd = -1;
    std::vector<std::unique_ptr<NameBlock>> blocks;   // by sequence
    std::vector<const char*> block_names;             // by sequence
    // The candidates in byte order; key is the DOS name, 0 when it does not match.
    std::vector<NameRecord> delivery;
    std::size_t next = 0;
    bool directories = false;                         // asked for with the directory attribute
};

Search search;

const FoundFile& found_at(std::uint32_t slot)
{
    return search.blocks[slot >> NAME_OFFSET_BITS]->found[slot & ((1u << NAME_OFFSET_BITS) - 1)];
}

const char* name_at_block(const NameBlock& block, std::uint32_t place)
{
    return block.names.get() + (place & ((1u << NAME_OFFSET_BITS) - 1));
}

template <typename T>
void release(std::vector<T>* items)
{
    std::vector<T>().swap(*items);
}

void end_search()
{
    release(&search.blocks);
    release(&search.block_names);
    release(&search.delivery);
    search.next = 0;
}

void close_directory()
{
    if (search.directory_fd >= 0)
        close(search.directory_fd);
    search.directory_fd = -1;
}

// Splits the pattern into its directory text (drive and separators kept) and
// its last part.
void split_pattern(const char* pattern, std::string* directory, const char** last_part)
{
    const char* cut = pattern;
    if (pattern[0] != '\0' && pattern[1] == ':')
        cut = pattern + 2;
    for (const char* p = pattern; *p != '\0'; p++)
        if (is_path_separator(*p))
            cut = p + 1;
    directory->assign(pattern, (std::size_t)(cut - pattern));
    *last_part = cut;
}

// ---- Listing the names

// Whether the entry may be delivered: a regular file or a link to one (as far
// as the listing tells), or a directory when asked for, not hidden unless
// asked for, and a name that matches or that some DOS name of its can match.
// A name with CR or LF is left out: no DOS name holds them, and no one-line
// command names such a file safely in every shell. So is this program's own
// command file, in whatever case the host spells it.
bool is_candidate(const struct dirent64* entry, const SearchRules& rules)
{
    const char* name = entry->d_name;
    if (name[0] == '.' && (rules.attribute & ATTRIBUTE_HIDDEN) == 0)
        return false;
    bool directory = entry->d_type == DT_DIR && (rules.attribute & ATTRIBUTE_DIRECTORY) != 0;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN && !directory)
        return false;
    if (std::strpbrk(name, "\r\n") != nullptr || strcasecmp(name, command_file_name) == 0)
        return false;
    return pattern_may_match(rules.pattern, plain_name_or_family(name)) || host_name_matches(rules.pattern, name);
}

// The archive bit of a file starts set: complete_entry reads it for the kept
// files. A directory is kept with its attribute, and delivered when asked for.
FoundFile stat_file(int directory_fd, const char* name, long* size)
{
    FoundFile found = {};
    struct stat st;
    if (fstatat(directory_fd, name, &st, 0) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return found;
    found.attribute = (st.st_mode & S_IWUSR) == 0 ? ATTRIBUTE_READ_ONLY : 0;
    found.attribute |= S_ISDIR(st.st_mode) ? ATTRIBUTE_DIRECTORY : ATTRIBUTE_ARCHIVE;
    if (name[0] == '.')
        found.attribute |= ATTRIBUTE_HIDDEN;
    found.modified = compact_time(st.st_mtim.tv_sec);
    *size = (long)st.st_size;
    found.present = true;
    return found;
}

// Keeps the size in the stat result, or apart when it passes 48 bits.
void keep_size(NameBlock* block, long size)
{
    FoundFile& found = block->found.back();
    std::uint64_t bits = (std::uint64_t)size;
    if ((bits >> 32) < SIZE_APART) {
        found.size_low = (std::uint32_t)bits;
        found.size_high = (std::uint16_t)(bits >> 32);
        return;
    }
    found.size_high = SIZE_APART;
    block->large_sizes.push_back(LargeSize{ (std::uint32_t)(block->found.size() - 1), size });
}

long size_at(std::uint32_t slot)
{
    const NameBlock& block = *search.blocks[slot >> NAME_OFFSET_BITS];
    std::uint32_t index = slot & ((1u << NAME_OFFSET_BITS) - 1);
    const FoundFile& found = block.found[index];
    if (found.size_high != SIZE_APART)
        return (long)((std::uint64_t)found.size_high << 32 | found.size_low);
    auto large = std::lower_bound(block.large_sizes.begin(), block.large_sizes.end(), index,
                                  [](const LargeSize& a, std::uint32_t b) { return a.found < b; });
    return large->size;
}

// The names of a batch and the bytes they take with their NULs.
void count_names(const ListingBatch& batch, std::size_t* names, std::size_t* bytes)
{
    *names = 0;
    *bytes = 0;
    for_each_entry(batch, [&](const struct dirent64* entry) {
        (*names)++;
        *bytes += std::strlen(entry->d_name) + 1;
    });
}

// Copies one batch's names into a block of their own, with a record for
// each, and stats its candidates. Each part is allocated once, at its size.
std::unique_ptr<NameBlock> name_batch(const ListingBatch& batch, const SearchRules& rules, int directory_fd)
{
    std::unique_ptr<NameBlock> block = std::make_unique<NameBlock>();
    block->sequence = batch.sequence;
    std::size_t name_count, name_bytes;
    count_names(batch, &name_count, &name_bytes);
    block->names.reset(new char[name_bytes]);
    block->records.reserve(name_count);
    const std::uint32_t block_place = (std::uint32_t)batch.sequence << NAME_OFFSET_BITS;
    std::uint32_t used = 0;
    for_each_entry(batch, [&](const struct dirent64* entry) {
        const char* name = entry->d_name;
        std::size_t length = std::strlen(name);
        std::memcpy(block->names.get() + used, name, length + 1);
        ListedName record = { block_place | used, NO_SLOT };
        if (is_candidate(entry, rules))
            record.slot = 0;
        block->records.push_back(record);
        used += (std::uint32_t)(length + 1);
    });
    std::size_t candidates = 0;
    for (const ListedName& record : block->records)
        candidates += record.slot != NO_SLOT;
    block->found.reserve(candidates);
    for (ListedName& record : block->records) {
        if (record.slot == NO_SLOT)
            continue;
        record.slot = block_place | (std::uint32_t)block->found.size();
        long size = 0;
        block->found.push_back(stat_file(directory_fd, name_at_block(*block, record.place), &size));
        keep_size(block.get(), size);
    }
    return block;
}

// Reads the whole listing into blocks. false when reading fails or the
// listing passes what places reach.
bool list_names(int directory_fd, const SearchRules& rules)
{
    std::mutex lock;
    bool fits = true;
    bool read = work_through_listing(directory_fd, [&](const ListingBatch& batch, int worker_fd) {
        if (batch.sequence >= max_blocks) {
            std::lock_guard<std::mutex> hold(lock);
            fits = false;
            return;
        }
        std::unique_ptr<NameBlock> block = name_batch(batch, rules, worker_fd);
        std::lock_guard<std::mutex> hold(lock);
        search.blocks.push_back(std::move(block));
    });
    if (!read || !fits)
        return false;
    std::vector<std::unique_ptr<NameBlock>> by_sequence(search.blocks.size());
    for (std::unique_ptr<NameBlock>& block : search.blocks)
        by_sequence[block->sequence] = std::move(block);
    search.blocks.swap(by_sequence);
    for (const std::unique_ptr<NameBlock>& block : search.blocks)
        search.block_names.push_back(block->names.get());
    return true;
}

// ---- Putting the names in byte order

// The extensions of the candidates' DOS names, one bit each.
class ExtensionSet {
public:
    ExtensionSet() : bits_(PACKED_EXTENSIONS) {}
    void add(PackedName extension) { bits_[(std::size_t)extension] = true; }
    bool contains(PackedName extension) const { return bits_[(std::size_t)extension]; }

private:
    std::vector<bool> bits_;
};

// The names whose DOS names decide the candidates': every name when every
// name can match; otherwise the candidates and every name of an extension
// that a candidate's DOS name has, for only those compete for its alias.
void keep_deciding_names(const DosPattern& pattern)
{
    if (pattern.matches_all)
        return;
    ExtensionSet extensions;
    for (const std::unique_ptr<NameBlock>& block : search.blocks)
        for (const ListedName& record : block->records)
            if (record.slot != NO_SLOT)
                extensions.add(extension_of(name_at_block(*block, record.place)));
    for (const std::unique_ptr<NameBlock>& block : search.blocks) {
        std::vector<ListedName>& records = block->records;
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const ListedName& record) {
                                         return record.slot == NO_SLOT
                                             && !extensions.contains(extension_of(name_at_block(*block, record.place)));
                                     }),
                      records.end());
    }
}

// Those names in byte order.
std::vector<NameRecord> deciding_names_in_order(const DosPattern& pattern)
{
    keep_deciding_names(pattern);
    std::vector<std::vector<ListedName>*> parts;
    for (const std::unique_ptr<NameBlock>& block : search.blocks)
        parts.push_back(&block->records);
    std::vector<NameRecord> sorted = sort_by_name(parts, search.block_names);
    // The listing's records were made and freed on the worker threads, whose
    // heaps keep them resident: handing those pages back before the naming
    // pass lowers the peak of a million files by 3 MiB.
    malloc_trim(0);
    return sorted;
}

// ---- Naming them

// Gives each record its DOS name, in its key.
void name_in_order(std::vector<NameRecord>* records)
{
    std::size_t count = records->size();
    std::unique_ptr<NameKind[]> kinds(new NameKind[count]);
    std::size_t shares = std::min(usable_cores(), count / names_per_share + 1);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            NameRecord& record = (*records)[i];
            NameKey key = plain_name_or_family(name_at(search.block_names, record.place));
            record.key = key.packed;
            kinds[i] = kind_of(key);
        }
    });
    name_directory(records, kinds.get());
}

// ---- Matching

// Keeps the candidates, in order, with their DOS names where those or their
// host names match, and 0 elsewhere.
void keep_matches(std::vector<NameRecord>* records, const DosPattern& pattern)
{
    std::size_t kept = 0;
    for (const NameRecord& record : *records) {
        if (record.slot == NO_SLOT)
            continue;
        NameRecord match = record;
        if (match.key != 0 && !pattern_matches(pattern, match.key)
            && !host_name_matches(pattern, name_at(search.block_names, match.place)))
            match.key = 0;
        (*records)[kept++] = match;
    }
    records->resize(kept);
}

// ---- The candidates' times

std::size_t candidate_count()
{
    std::size_t count = 0;
    for (const std::unique_ptr<NameBlock>& block : search.blocks)
        count += block->found.size();
    return count;
}

std::uint32_t words_of(const FoundFile& found)
{
    return (std::uint32_t)found.words.date << 16 | found.words.time;
}

// Marks the stat results that share their DOS time words with another: the
// search orders those by their full times once it knows the delivery order.
// This reads the results in listing order, beside the sort of the names; a
// sieve keeps the grouping to the few words that can be shared (on a million
// files 2 to 4 ms and 4 MiB, where grouping every file's words took 10 to 14
// ms and 24 MiB).
void mark_shared_slots()
{
    // Below this many files the sieve's bitmaps cost more than it saves.
    const std::size_t sieved_from = 1 << 16;
    bool sieved = candidate_count() >= sieved_from;
    std::unique_ptr<SharedWordsSieve> sieve(sieved ? new SharedWordsSieve : nullptr);
    if (sieved)
        for (const std::unique_ptr<NameBlock>& block : search.blocks)
            for (const FoundFile& found : block->found)
                if (found.present)
                    sieve->add(words_of(found));
    std::vector<SlotKey> keys;
    for (std::size_t b = 0; b < search.blocks.size(); b++) {
        const std::vector<FoundFile>& found = search.blocks[b]->found;
        for (std::size_t i = 0; i < found.size(); i++)
            if (found[i].present && (!sieved || sieve->may_be_shared(words_of(found[i]))))
                keys.push_back(SlotKey{ words_of(found[i]), (std::uint32_t)(b << NAME_OFFSET_BITS | i) });
    }
    for (const std::unique_ptr<NameBlock>& block : search.blocks)
        block->shares_slot.assign(block->found.size(), false);
    for (const std::vector<std::uint32_t>& slots : equal_word_groups(keys))
        for (std::uint32_t slot : slots)
            search.blocks[slot >> NAME_OFFSET_BITS]->shares_slot[slot & ((1u << NAME_OFFSET_BITS) - 1)] = true;
}

void convert_times()
{
    for (const std::unique_ptr<NameBlock>& block : search.blocks)
        for (FoundFile& found : block->found)
            if (found.present) {
                CompactTime modified = found.modified;
                compact_time_words(modified, &found.words.time, &found.words.date);
            }
    mark_shared_slots();
}

// ---- Ordering within a two-second slot

bool is_deliverable(const NameRecord& record, const FoundFile& found)
{
    return found.present && record.key != 0 && ((found.attribute & ATTRIBUTE_DIRECTORY) == 0 || search.directories);
}

bool shares_slot(std::uint32_t slot)
{
    return search.blocks[slot >> NAME_OFFSET_BITS]->shares_slot[slot & ((1u << NAME_OFFSET_BITS) - 1)];
}

const std::size_t places_per_share = 1 << 16;

// The words and delivery places of the candidates to be delivered that share
// their slot, in delivery order; the delivery is read in shares at once.
std::vector<SlotKey> shared_slot_keys(const std::vector<NameRecord>& delivery)
{
    std::size_t count = delivery.size();
    std::size_t shares = std::min(usable_cores(), count / places_per_share + 1);
    std::vector<std::vector<SlotKey>> parts(shares);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            if (!shares_slot(delivery[i].slot))
                continue;
            const FoundFile& found = found_at(delivery[i].slot);
            if (is_deliverable(delivery[i], found))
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
// 16 bytes. One gone since counts as the oldest.
struct timespec modified_at(const NameRecord& record)
{
    struct stat st;
    if (fstatat(search.directory_fd, name_at(search.block_names, record.place), &st, 0) != 0)
        return timespec{ 0, 0 };
    return st.st_mtim;
}

bool is_newer(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Puts the members of one slot, at their places, newest first, equal times
// in their present (byte) order.
void order_slot(std::vector<NameRecord>* delivery, const std::vector<std::uint32_t>& places)
{
    struct Member {
        NameRecord record;
        struct timespec modified;
    };
    std::vector<Member> members;
    members.reserve(places.size());
    for (std::uint32_t place : places)
        members.push_back(Member{ (*delivery)[place], modified_at((*delivery)[place]) });
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return is_newer(a.modified, b.modified); });
    for (std::size_t k = 0; k < places.size(); k++)
        (*delivery)[places[k]] = members[k].record;
}

const std::size_t slots_per_share = 256;

// DOS times are two seconds apart, so several files often share a slot, and
// the list keeps such files in delivery order: within a slot the truly newest
// comes first, then the byte order of the names. Other candidates stay where
// they are. The slots are apart, so they are ordered on the usable cores at once.
void order_within_slots(std::vector<NameRecord>* delivery)
{
    std::vector<std::vector<std::uint32_t>> slots = equal_word_groups(shared_slot_keys(*delivery));
    std::size_t count = slots.size();
    std::size_t shares = std::min(usable_cores(), count / slots_per_share + 1);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++)
            order_slot(delivery, slots[i]);
    });
}

// Lists, names and matches the directory's entries. 0 or a DOS error code;
// std::bad_alloc when memory runs short.
int run_search(int directory_fd, const SearchRules& rules)
{
    if (!list_names(directory_fd, rules))
        return DOS_PATH_NOT_FOUND;
    Beside conversion(convert_times, candidate_count() >= converted_beside_from);
    search.delivery = deciding_names_in_order(rules.pattern);
    name_in_order(&search.delivery);
    keep_matches(&search.delivery, rules.pattern);
    conversion.finish();
    order_within_slots(&search.delivery);
    return 0;
}

// Threads are held back while the object lives.
class ThisThreadAlone {
public:
    ThisThreadAlone() { hold_back_threads(true); }
    ~ThisThreadAlone() { hold_back_threads(false); }
};

// The search over the usable cores; when memory runs short there (each thread
// takes address space for its stack and its heap), once more on this thread
// alone, from the listing's start. std::bad_alloc when that runs short too.
int search_within_memory(int directory_fd, const SearchRules& rules)
{
    try {
        return run_search(directory_fd, rules);
    } catch (const std::bad_alloc&) {
        end_search();
    }
    if (threads_held_back() || lseek(directory_fd, 0, SEEK_SET) != 0)
        throw std::bad_alloc();
    ThisThreadAlone alone;
    return run_search(directory_fd, rules);
}

// ---- Delivering

const std::size_t deliver_lookahead = 8;

// 0 and the entry filled with the next regular file of the search, or 18.
int deliver_next(DirEntry* entry)
{
    const std::vector<NameRecord>& delivery = search.delivery;
    while (search.next < delivery.size()) {
        std::size_t i = search.next++;
        // Name order jumps about the blocks: fetch a later match early.
        if (i + deliver_lookahead < delivery.size()) {
            __builtin_prefetch(name_at(search.block_names, delivery[i + deliver_lookahead].place));
            __builtin_prefetch(&found_at(delivery[i + deliver_lookahead].slot));
        }
        const FoundFile& found = found_at(delivery[i].slot);
        if (!is_deliverable(delivery[i], found))
            continue;
        const char* host_name = name_at(search.block_names, delivery[i].place);
        if (std::strlen(host_name) >= sizeof entry->host_name || is_command_file(search.directory_fd, host_name))
            continue;
        entry->attribute = found.attribute;
        entry->time = found.words.time;
        entry->date = found.words.date;
        entry->size = size_at(delivery[i].slot);
        unpack_short_name(delivery[i].key, entry->name);
        std::strcpy(entry->host_name, host_name);
        return 0;
    }
    end_search();
    return DOS_NO_MORE_FILES;
}

// A plain name that matched nothing may name nothing at all, as the host
// tells; a pattern that matched nothing is no failure of the host's.
void note_missing_name(int directory_fd, const char* name)
{
    struct stat st;
    if (std::strpbrk(name, "*?") == nullptr && fstatat(directory_fd, name, &st, 0) != 0)
        note_search_failure(errno);
}

// The search's first entry; std::bad_alloc when memory runs short.
int start_search(const char* pattern, int attribute, DirEntry* entry)
{
    std::string dos_directory;
    const char* last_part;
    split_pattern(pattern, &dos_directory, &last_part);
    int code = resolve_directory(dos_directory.c_str(), &search.directory);
    if (code != 0) {
        note_search_failure(code == DOS_PATH_NOT_FOUND ? errno : 0);
        return code;
    }
    SearchRules rules;
    make_dos_pattern(last_part, &rules.pattern);
    rules.pattern.host_names = !dos_names_only();
    rules.attribute = attribute;

    int directory_fd = open(search.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd < 0) {
        note_search_failure(errno);
        return DOS_PATH_NOT_FOUND;
    }
    search.directory_fd = directory_fd;
    search.directories = (attribute & ATTRIBUTE_DIRECTORY) != 0;
    code = search_within_memory(directory_fd, rules);
    if (code != 0) {
        end_search();
        return code;
    }
    if (deliver_next(entry) == 0)
        return 0;
    note_missing_name(directory_fd, last_part);
    return DOS_FILE_NOT_FOUND;
}

} // namespace

// A pattern that matches no file gives 2, as DOS does; 18 comes only from
// find_next. Memory that runs short anywhere in the search, on any of its
// threads, ends it with 8.
int find_first(const char* pattern, int attribute, DirEntry* entry)
{
    end_search();
    close_directory();
    forget_search_failure();
    try {
        return start_search(pattern, attribute, entry);
    } catch (const std::bad_alloc&) {
        end_search();
        close_directory();
        return DOS_NOT_ENOUGH_MEMORY;
    }
}

int find_next(DirEntry* entry)
{
    try {
        return deliver_next(entry);
    } catch (const std::bad_alloc&) {
        end_search();
        return DOS_NOT_ENOUGH_MEMORY;
    }
}

// Without a DOS attribute a file counts as changed since its last backup, and
// one gone since the search keeps what the search gave. The hidden and system
// bits come only from there: the scan leaves such a file out.
int complete_entry(DirEntry* entry)
{
    entry->dos_attribute_read = false;
    if (search.directory_fd < 0 || entry->host_name[0] == '\0')
        return 0;
    int dos_bits;
    try {
        dos_bits = dos_attribute(search.directory_fd, search.directory, entry->host_name);
    } catch (const std::bad_alloc&) {
        return DOS_NOT_ENOUGH_MEMORY;
    }
    if (dos_bits < 0)
        return 0;
    entry->dos_attribute_read = true;
    const int from_dos = ATTRIBUTE_ARCHIVE | ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM;
    entry->attribute = (unsigned short)((entry->attribute & ~from_dos) | (dos_bits & from_dos));
    return 0;
}
