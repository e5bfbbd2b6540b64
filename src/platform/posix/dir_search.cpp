// The file search over the host's directory listing. find_first reads every
// name of the directory at once, puts them in byte order (the stand-in for
// directory order), gives each its DOS name and matches the pattern; the
// candidates are stat'ed meanwhile, over a few threads, from the first batch
// of the listing on. find_next then hands them out. The DOS attribute, kept
// apart from the listing, is read by complete_entry for the files the scan
// would keep only.
#include "platform/dir_entry.h"

#include "platform/command_file.h"

#include "command_file_path.h"
#include "dos_attribute.h"
#include "dos_time.h"
#include "drives.h"
#include "shell_quote.h"
#include "short_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <sched.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::uint32_t NO_SLOT = UINT32_MAX;

// The listing is read in blocks of at most block_size bytes. A name's place,
// and a stat result's slot, is its block's index above block_bits and its
// place in the block below.
const unsigned block_bits = 20;
const std::size_t block_size = std::size_t(1) << block_bits;
const std::uint32_t block_mask = (std::uint32_t)block_size - 1;
const std::size_t max_blocks = std::size_t(1) << (32 - block_bits);

// One directory entry while the search orders and names them: its first 16
// bytes, big-endian, decide most comparisons without reading the name.
struct NameRecord {
    std::uint64_t prefix_high;
    std::uint64_t prefix_low;
    NameKey short_name;         // plain_name_or_family of the name
    std::uint32_t place;        // of the name
    std::uint32_t found_slot;   // its stat result, NO_SLOT for no candidate
};

// A candidate to stat, within its block. A block's candidates are stat'ed in
// inode order: the kernel's inodes and dentries then come about in the order
// they were made, which saves a good part of each call's cache misses.
struct StatTarget {
    std::uint64_t inode;
    std::uint32_t offset;       // of the name in the block
    std::uint32_t found_index;  // of the result in the block
};

// What the stat of one match gave; present is 0 for anything but a regular
// file or a directory.
struct FoundFile {
    long size;
    unsigned short time;
    unsigned short date;
    unsigned char attribute;
    unsigned char present;
};

// The names of one getdents batch, NUL-terminated, and its candidates.
struct ListingBlock {
    std::unique_ptr<char[]> names;
    std::vector<StatTarget> targets;
    std::unique_ptr<FoundFile[]> found;
};

// The one search at a time. The match vectors hold one item per candidate,
// in delivery order. The directory stays open after the search has ended,
// for complete_entry, until the next one starts.
struct Search {
    std::string directory;
    int directory_fd = -1;
    std::vector<std::unique_ptr<ListingBlock>> blocks;
    std::vector<std::uint32_t> matches;        // name places, in delivery order
    std::vector<PackedName> match_names;       // the DOS name, 0 when it does not match after all
    std::vector<std::uint32_t> match_slots;    // its stat result
    std::size_t next = 0;
    bool directories = false;                  // asked for with the directory attribute
};

Search search;

const char* name_at(std::uint32_t place)
{
    return search.blocks[place >> block_bits]->names.get() + (place & block_mask);
}

const FoundFile& found_at(std::uint32_t slot)
{
    return search.blocks[slot >> block_bits]->found[slot & block_mask];
}

template <typename T>
void release(std::vector<T>* items)
{
    std::vector<T>().swap(*items);
}

void end_search()
{
    release(&search.blocks);
    release(&search.matches);
    release(&search.match_names);
    release(&search.match_slots);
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

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

// The 8 + 3 places of the pattern's last part: cut to their widths, blank-filled,
// a '*' turned into '?' up to the end of its field.
void pattern_fields(const char* last_part, char fields[11])
{
    std::memset(fields, ' ', 11);
    const char* p = last_part;
    for (int i = 0; *p != '\0' && *p != '.'; p++) {
        if (i < 8 && *p == '*')
            while (i < 8)
                fields[i++] = '?';
        else if (i < 8)
            fields[i++] = upper_ascii(*p);
    }
    if (*p != '.')
        return;
    p++;
    for (int i = 8; *p != '\0'; p++) {
        if (i < 11 && *p == '*')
            while (i < 11)
                fields[i++] = '?';
        else if (i < 11)
            fields[i++] = upper_ascii(*p);
    }
}

bool fields_match(const char pattern[11], PackedName name)
{
    char fields[11];
    unpack_short_fields(name, fields);
    for (int i = 0; i < 11; i++)
        if (pattern[i] != '?' && pattern[i] != fields[i])
            return false;
    return true;
}

// The cores this process may run on: more threads than that only queue.
std::size_t usable_cores()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return (std::size_t)CPU_COUNT(&allowed);
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t worker_count(std::size_t items, std::size_t items_per_worker)
{
    static const std::size_t cores = usable_cores();
    return std::min({ items / items_per_worker + 1, cores, std::size_t(8) });
}

// Starts work on a thread of its own, or runs it here when the host has no
// thread to give.
template <typename Work>
void start_or_run(std::vector<std::thread>* helpers, Work work)
{
    try {
        helpers->emplace_back(work);
    } catch (const std::system_error&) {
        work();
    }
}

// Runs work(begin, end) over [0, count) split between a few threads.
template <typename Work>
void parallel_for(std::size_t count, std::size_t items_per_worker, Work work)
{
    std::size_t workers = worker_count(count, items_per_worker);
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < workers; k++) {
        std::size_t begin = count * k / workers;
        std::size_t end = count * (k + 1) / workers;
        start_or_run(&helpers, [work, begin, end]() { work(begin, end); });
    }
    work(std::size_t(0), count / workers);
    for (std::thread& helper : helpers)
        helper.join();
}

std::uint64_t big_endian_bytes(const char* text, std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; i++)
        value = value << 8 | (i < length ? (unsigned char)text[i] : 0u);
    return value;
}

void fill_record(NameRecord* record, const char* name, std::size_t length)
{
    record->prefix_high = big_endian_bytes(name, length);
    record->prefix_low = length > 8 ? big_endian_bytes(name + 8, length - 8) : 0;
    record->short_name = plain_name_or_family(name);
}

// Sorts in a few chunks at once, then merges them pairwise.
template <typename Less>
void parallel_sort(std::vector<NameRecord>* records, Less less)
{
    std::size_t count = records->size();
    std::size_t chunks = 1;
    while (chunks * 2 <= worker_count(count, 1 << 15))
        chunks *= 2;
    std::vector<std::size_t> bounds(chunks + 1);
    for (std::size_t k = 0; k <= chunks; k++)
        bounds[k] = count * k / chunks;
    NameRecord* items = records->data();
    parallel_for(chunks, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; k++)
            std::sort(items + bounds[k], items + bounds[k + 1], less);
    });
    if (chunks == 1)
        return;
    std::vector<NameRecord> merged(count);
    for (std::size_t width = 1; width < chunks; width *= 2) {
        NameRecord* from = records->data();
        NameRecord* to = merged.data();
        std::vector<std::thread> helpers;
        for (std::size_t k = 0; k < chunks; k += 2 * width)
            start_or_run(&helpers, [=]() {
                std::merge(from + bounds[k], from + bounds[k + width], from + bounds[k + width],
                           from + bounds[k + 2 * width], to + bounds[k], less);
            });
        for (std::thread& helper : helpers)
            helper.join();
        records->swap(merged);
    }
}

void sort_names(std::vector<NameRecord>* records)
{
    parallel_sort(records, [](const NameRecord& a, const NameRecord& b) {
        if (a.prefix_high != b.prefix_high)
            return a.prefix_high < b.prefix_high;
        if (a.prefix_low != b.prefix_low)
            return a.prefix_low < b.prefix_low;
        // Equal prefixes without a NUL in them: the names differ further on.
        if ((a.prefix_low & 0xFF) == 0)
            return false;
        return std::strcmp(name_at(a.place) + 16, name_at(b.place) + 16) < 0;
    });
}

// The extension places decide before the names are known: an alias keeps
// the extension of its host name, and its base is not known yet.
bool extension_matches(const char pattern[11], const NameRecord& record)
{
    char fields[11];
    unpack_short_fields(record.short_name.packed, fields);
    for (int i = 8; i < 11; i++)
        if (pattern[i] != '?' && pattern[i] != fields[i])
            return false;
    return true;
}

// Whether the entry may be delivered: a regular file or a link to one (as far
// as the listing tells), or a directory when asked for, not hidden unless
// asked for, with a matching extension.
// A name with CR or LF is left out: no DOS name holds them, and no one-line
// command names such a file safely in every shell. So is this program's own
// command file, in whatever case the host spells it.
bool may_deliver(const struct dirent64* entry, const NameRecord& record, const char pattern[11], int attribute)
{
    if (entry->d_name[0] == '.' && (attribute & ATTRIBUTE_HIDDEN) == 0)
        return false;
    bool directory = entry->d_type == DT_DIR && (attribute & ATTRIBUTE_DIRECTORY) != 0;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN && !directory)
        return false;
    if (std::strpbrk(entry->d_name, "\r\n") != nullptr || strcasecmp(entry->d_name, command_file_name) == 0)
        return false;
    return extension_matches(pattern, record);
}

// The candidates in byte order of their names go into the delivery list;
// their indexes into the records go into candidates.
void order_matches(const std::vector<NameRecord>& records, std::vector<std::uint32_t>* candidates)
{
    for (std::size_t i = 0; i < records.size(); i++) {
        if (records[i].found_slot == NO_SLOT)
            continue;
        candidates->push_back((std::uint32_t)i);
        search.matches.push_back(records[i].place);
        search.match_slots.push_back(records[i].found_slot);
    }
    search.match_names.resize(candidates->size());
}

// Gives every entry its DOS name and keeps it for the candidates whose whole
// name matches; the others get 0 and are not delivered.
void name_candidates(std::vector<NameRecord>* records, const std::vector<std::uint32_t>& candidates,
                     const char pattern[11])
{
    std::vector<NameKey> keys(records->size());
    for (std::size_t i = 0; i < records->size(); i++)
        keys[i] = (*records)[i].short_name;
    std::vector<PackedName> names(records->size());
    assign_short_names(keys.data(), keys.size(), names.data());
    for (std::size_t j = 0; j < candidates.size(); j++) {
        PackedName name = names[candidates[j]];
        search.match_names[j] = name != 0 && fields_match(pattern, name) ? name : 0;
    }
}

struct StatShare {
    int directory_fd;
};

const std::size_t stat_block = 256;
const std::size_t stat_lookahead = 4;

// Some of one block's targets.
struct StatTask {
    ListingBlock* block;
    std::size_t begin;
    std::size_t end;
};

// The stat work, handed out while the listing is still being read.
class StatQueue {
public:
    void publish(ListingBlock* block)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (std::size_t begin = 0; begin < block->targets.size(); begin += stat_block)
                tasks_.push_back(StatTask{ block, begin, std::min(begin + stat_block, block->targets.size()) });
        }
        ready_.notify_all();
    }

    // No more work comes: take gives what is left, then false.
    void close()
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            closed_ = true;
        }
        ready_.notify_all();
    }

    // Waits for the next task; false once the queue is closed and drained.
    bool take(StatTask* task)
    {
        std::unique_lock<std::mutex> hold(lock_);
        ready_.wait(hold, [this]() { return taken_ < tasks_.size() || closed_; });
        if (taken_ == tasks_.size())
            return false;
        *task = tasks_[taken_++];
        return true;
    }

    std::size_t published()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return tasks_.size();
    }

private:
    std::mutex lock_;
    std::condition_variable ready_;
    std::vector<StatTask> tasks_;
    std::size_t taken_ = 0;
    bool closed_ = false;
};

// The archive bit starts set: complete_entry reads it for the kept files.
void stat_one(int directory_fd, const char* name, FoundFile* found)
{
    found->present = 0;
    struct stat st;
    if (fstatat(directory_fd, name, &st, 0) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return;
    found->attribute = (st.st_mode & S_IWUSR) == 0 ? ATTRIBUTE_READ_ONLY : 0;
    found->attribute |= S_ISDIR(st.st_mode) ? ATTRIBUTE_DIRECTORY : ATTRIBUTE_ARCHIVE;
    if (name[0] == '.')
        found->attribute |= ATTRIBUTE_HIDDEN;
    dos_time_words(st.st_mtim.tv_sec, &found->time, &found->date);
    found->size = (long)st.st_size;
    found->present = 1;
}

void stat_task(int directory_fd, const StatTask& task)
{
    const std::vector<StatTarget>& targets = task.block->targets;
    const char* names = task.block->names.get();
    FoundFile* found = task.block->found.get();
    for (std::size_t i = task.begin; i < task.end; i++) {
        // Inode order jumps about the names and the results: fetch a later
        // target's places early.
        if (i + stat_lookahead < targets.size()) {
            const StatTarget& later = targets[i + stat_lookahead];
            __builtin_prefetch(names + later.offset);
            __builtin_prefetch(&found[later.found_index], 1);
        }
        const StatTarget& target = targets[i];
        stat_one(directory_fd, names + target.offset, &found[target.found_index]);
    }
}

// Does the queue's tasks until it is closed and drained.
void stat_worker(StatShare* share, StatQueue* queue)
{
    // Threads that share one open directory also share its reference count,
    // which every call takes and drops: each thread opens its own.
    int own_fd = openat(share->directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int directory_fd = own_fd >= 0 ? own_fd : share->directory_fd;
    StatTask task;
    while (queue->take(&task))
        stat_task(directory_fd, task);
    if (own_fd >= 0)
        close(own_fd);
}

// The threads that stat while this one reads and names: one more for every
// two tasks waiting, up to one less than the cores.
class StatHelpers {
public:
    StatHelpers(StatShare* share, StatQueue* queue) : share_(share), queue_(queue)
    {
        wanted_ = worker_count(SIZE_MAX - 1, 1) - 1;
    }

    ~StatHelpers()
    {
        for (std::thread& helper : helpers_)
            helper.join();
    }

    void grow()
    {
        std::size_t tasks = queue_->published();
        while (helpers_.size() < wanted_ && tasks >= 2 * (helpers_.size() + 1)) {
            try {
                helpers_.emplace_back([this]() { stat_worker(share_, queue_); });
            } catch (const std::system_error&) {
                wanted_ = helpers_.size();   // the caller drains the queue itself
            }
        }
    }

private:
    StatShare* share_;
    StatQueue* queue_;
    std::vector<std::thread> helpers_;
    std::size_t wanted_;
};

// Copies one getdents batch into a new block: its names, a record for each
// and a target for each candidate, in inode order. false when the places would
// pass what 32 bits reach.
bool add_block(const char* batch, std::size_t length, const char pattern[11], int attribute,
               std::vector<NameRecord>* records)
{
    if (search.blocks.size() == max_blocks)
        return false;
    std::uint32_t block_index = (std::uint32_t)search.blocks.size();
    search.blocks.push_back(std::make_unique<ListingBlock>());
    ListingBlock* block = search.blocks.back().get();
    block->names.reset(new char[length]);
    std::size_t used = 0;
    for (std::size_t at = 0; at < length;) {
        const struct dirent64* entry = (const struct dirent64*)(batch + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        std::size_t name_length = std::strlen(name);
        std::memcpy(block->names.get() + used, name, name_length + 1);
        NameRecord record = {};
        record.place = block_index << block_bits | (std::uint32_t)used;
        record.found_slot = NO_SLOT;
        fill_record(&record, name, name_length);
        if (may_deliver(entry, record, pattern, attribute)) {
            std::uint32_t index = (std::uint32_t)block->targets.size();
            record.found_slot = block_index << block_bits | index;
            block->targets.push_back(StatTarget{ entry->d_ino, (std::uint32_t)used, index });
        }
        records->push_back(record);
        used += name_length + 1;
    }
    std::sort(block->targets.begin(), block->targets.end(),
              [](const StatTarget& a, const StatTarget& b) { return a.inode < b.inode; });
    block->found.reset(new FoundFile[block->targets.size()]());
    return true;
}

// Reads the listing into blocks, handing each block's stat work out as soon
// as it is read. false when reading fails.
bool read_listing(int directory_fd, const char pattern[11], int attribute, StatQueue* queue, StatHelpers* helpers,
                  std::vector<NameRecord>* records)
{
    // A getdents batch's names, each with its NUL, take fewer bytes than its
    // entries, so a block's places stay below block_size.
    std::vector<char> batch(block_size);
    for (;;) {
        ssize_t got = getdents64(directory_fd, batch.data(), batch.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!add_block(batch.data(), (std::size_t)got, pattern, attribute, records))
            return false;
        queue->publish(search.blocks.back().get());
        helpers->grow();
    }
}

// Reads, stats and orders the directory's entries and gives them their DOS
// names. 0 or a DOS error code.
int run_search(int directory_fd, const char pattern[11], int attribute)
{
    StatShare share;
    share.directory_fd = directory_fd;
    StatQueue queue;
    StatHelpers helpers(&share, &queue);
    std::vector<NameRecord> records;
    bool read = read_listing(directory_fd, pattern, attribute, &queue, &helpers, &records);
    queue.close();
    if (read) {
        std::vector<std::uint32_t> candidates;
        sort_names(&records);
        order_matches(records, &candidates);
        name_candidates(&records, candidates, pattern);
    }
    stat_worker(&share, &queue);
    return read ? 0 : DOS_PATH_NOT_FOUND;
}

const std::size_t deliver_lookahead = 8;

// 0 and the entry filled with the next regular file of the search, or 18.
int deliver_next(DirEntry* entry)
{
    while (search.next < search.matches.size()) {
        std::size_t i = search.next++;
        // Name order jumps about the blocks: fetch a later match early.
        if (i + deliver_lookahead < search.matches.size()) {
            __builtin_prefetch(name_at(search.matches[i + deliver_lookahead]));
            __builtin_prefetch(&found_at(search.match_slots[i + deliver_lookahead]));
        }
        const FoundFile& found = found_at(search.match_slots[i]);
        if (!found.present || search.match_names[i] == 0)
            continue;
        if ((found.attribute & ATTRIBUTE_DIRECTORY) != 0 && !search.directories)
            continue;
        const char* host_name = name_at(search.matches[i]);
        if (std::strlen(host_name) >= sizeof entry->host_name || is_command_file(search.directory_fd, host_name))
            continue;
        entry->attribute = found.attribute;
        entry->time = found.time;
        entry->date = found.date;
        entry->size = found.size;
        unpack_short_name(search.match_names[i], entry->name);
        std::strcpy(entry->host_name, host_name);
        return 0;
    }
    end_search();
    return DOS_NO_MORE_FILES;
}

} // namespace

// A pattern that matches no file gives 2, as DOS does; 18 comes only from find_next.
int find_first(const char* pattern, int attribute, DirEntry* entry)
{
    end_search();
    close_directory();
    std::string dos_directory;
    const char* last_part;
    split_pattern(pattern, &dos_directory, &last_part);
    int code = resolve_directory(dos_directory.c_str(), &search.directory);
    if (code != 0)
        return code;
    char fields[11];
    pattern_fields(last_part, fields);

    int directory_fd = open(search.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd < 0)
        return DOS_PATH_NOT_FOUND;
    search.directory_fd = directory_fd;
    search.directories = (attribute & ATTRIBUTE_DIRECTORY) != 0;
    code = run_search(directory_fd, fields, attribute);
    if (code != 0) {
        end_search();
        return code;
    }
    return deliver_next(entry) == 0 ? 0 : DOS_FILE_NOT_FOUND;
}

int find_next(DirEntry* entry)
{
    return deliver_next(entry);
}

// Without a DOS attribute a file counts as changed since its last backup, and
// one gone since the search keeps what the search gave. The hidden and system
// bits come only from there: the scan leaves such a file out.
void complete_entry(DirEntry* entry)
{
    if (search.directory_fd < 0 || entry->host_name[0] == '\0')
        return;
    int dos_bits = dos_attribute(search.directory_fd, search.directory, entry->host_name);
    if (dos_bits < 0)
        return;
    const int from_dos = ATTRIBUTE_ARCHIVE | ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM;
    entry->attribute = (unsigned short)((entry->attribute & ~from_dos) | (dos_bits & from_dos));
}

// The host spelling, quoted for the shell when it would read anything in it,
// and behind "./" when it would pass for a switch.
int entry_command_name(const DirEntry* entry, int directory_part_empty, char* out, int width)
{
    const char* name = entry->host_name[0] != '\0' ? entry->host_name : entry->name;
    std::string text = shell_quote(name);
    if (name[0] == '-' && directory_part_empty)
        text = "./" + text;
    if (width <= 0 || text.size() + 1 > (std::size_t)width)
        return 1;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}
