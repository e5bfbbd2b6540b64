// The file search over the host's directory listing. find_first runs the
// search's phases top-down: read the listing into name blocks (stat'ing the
// candidates on workers as the batches come), put in byte order the names that
// decide the candidates' DOS names, name them, keep the candidates whose DOS
// name or host name matches, and order the files of one two-second slot by
// their full times, their DOS time words worked out beside the naming;
// find_next then delivers the candidates in that order. find_first_newest
// keeps of each batch only the candidates that can still be among the
// newest (newest_files.h), and delivers the files the list takes, newest
// first; where those few cannot show the list exact, the full search runs
// after all. Memory that runs
// short, on any thread, is thrown as std::bad_alloc up to the three calls of
// the contract, which give DOS_NOT_ENOUGH_MEMORY; the search has one more try
// on this thread alone before it gives up.
#include "platform/dir_entry.h"

#include "dir_search.h"

#include "candidate_names.h"
#include "candidate_times.h"
#include "drives.h"
#include "listed_names.h"
#include "name_view.h"
#include "newest_files.h"
#include "search_failure.h"
#include "thread_share.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Fewer candidates than this have their times converted before the names are
// sorted, without a thread: up to 4,096 files a thread of its own made no
// difference measured (0.2 to 0.4 ms either way); beside the naming it saves
// 6 ms at 100,000 files and 35 ms at a million on 15 cores, nothing on two.
const std::size_t converted_beside_from = 1 << 12;

// The one search at a time. The directory stays open after the search has
// ended, for complete_entry, until the next one starts.
struct Search {
    std::string directory;
    int directory_fd = -1;
    NameBlocks blocks;
    // The candidates in byte order; key is the DOS name, 0 when it does not match.
    std::vector<NameRecord> delivery;
    std::size_t next = 0;
    bool directories = false;          // asked for with the directory attribute
    // The files of a search for the newest, newest first, delivered in place of the candidates.
    std::vector<DirEntry> newest;
};

Search search;

void end_search()
{
    search.blocks.release();
    std::vector<NameRecord>().swap(search.delivery);
    std::vector<DirEntry>().swap(search.newest);
    search.next = 0;
}

void close_directory()
{
    if (search.directory_fd >= 0)
        close(search.directory_fd);
    search.directory_fd = -1;
}

// Lists, names and matches the directory's entries. 0 or a DOS error code;
// std::bad_alloc when memory runs short.
int run_search(int directory_fd, const SearchRules& rules)
{
    if (!read_name_blocks(directory_fd, rules, &search.blocks))
        return DOS_PATH_NOT_FOUND;
    BackgroundWork conversion([] { convert_times(&search.blocks); },
                              search.blocks.candidate_count() >= converted_beside_from);
    search.delivery = deciding_names_in_order(&search.blocks, rules.pattern);
    name_in_order(&search.delivery, search.blocks);
    keep_matches(&search.delivery, search.blocks, rules.pattern);
    conversion.finish();
    order_within_slots(&search.delivery, search.blocks, directory_fd, search.directories);
    return 0;
}

// The search for the newest count files where it fits the rules, and the
// full search where it does not, or where it left the list undecided.
int run_either(int directory_fd, const SearchRules& rules, std::size_t count)
{
    if (count > 0 && newest_search_fits(rules)) {
        int code = newest_entries(directory_fd, rules, count, &search.newest);
        if (code != NEWEST_UNDECIDED)
            return code;
        if (lseek(directory_fd, 0, SEEK_SET) != 0)
            return DOS_PATH_NOT_FOUND;
    }
    return run_search(directory_fd, rules);
}

// The search over the usable cores; when memory runs short there (each thread
// takes address space for its stack and its heap), once more on this thread
// alone, from the listing's start. std::bad_alloc when that runs short too.
int search_within_memory(int directory_fd, const SearchRules& rules, std::size_t count)
{
    try {
        return run_either(directory_fd, rules, count);
    } catch (const std::bad_alloc&) {
        end_search();
    }
    if (threads_held_back() || lseek(directory_fd, 0, SEEK_SET) != 0)
        throw std::bad_alloc();
    ThreadsHeldBack alone;
    return run_either(directory_fd, rules, count);
}

// Name order jumps about the blocks: the delivery fetches the name and the
// stat result this many entries ahead. Without that a million files took 650
// ms where they take 525 on 15 cores, and 1.94 s against 1.79 on two; four
// ahead were as fast, sixteen 3 % slower.
const std::size_t deliver_lookahead = 8;

// 0 and the entry filled with the next regular file of the search, or 18.
int deliver_next(DirEntry* entry)
{
    if (search.next < search.newest.size()) {
        *entry = search.newest[search.next++];
        return 0;
    }
    const std::vector<NameRecord>& delivery = search.delivery;
    const NameBlocks& blocks = search.blocks;
    while (search.next < delivery.size()) {
        std::size_t i = search.next++;
        if (i + deliver_lookahead < delivery.size()) {
            __builtin_prefetch(blocks.name_at(delivery[i + deliver_lookahead].name));
            __builtin_prefetch(&blocks.found_at(delivery[i + deliver_lookahead].found));
        }
        const FoundFile& found = blocks.found_at(delivery[i].found);
        if (!is_deliverable(delivery[i], found, search.directories))
            continue;
        const char* host_name = blocks.name_at(delivery[i].name);
        if (std::strlen(host_name) >= sizeof entry->host_name)
            continue;
        entry->attribute = found.attribute;
        entry->time = found.words.time;
        entry->date = found.words.date;
        entry->size = blocks.size_at(delivery[i].found);
        unpack_short_name(delivery[i].key, entry->name);
        std::strcpy(entry->host_name, host_name);
        return 0;
    }
    end_search();
    return DOS_NO_MORE_FILES;
}

// The search's first entry, of the newest count files when count is not 0;
// std::bad_alloc when memory runs short.
int start_search(const char* pattern, int attribute, std::size_t count, DirEntry* entry)
{
    std::string dos_directory;
    const char* last_part;
    split_search_pattern(pattern, &dos_directory, &last_part);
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
    code = search_within_memory(directory_fd, rules, count);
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

int search_directory_fd(void)
{
    return search.directory_fd;
}

const std::string& search_directory_path(void)
{
    return search.directory;
}

// A pattern that matches no file gives 2, as DOS does; 18 comes only from
// find_next. Memory that runs short anywhere in the search, on any of its
// threads, ends it with 8.
int find_first(const char* pattern, int attribute, DirEntry* entry)
{
    return find_first_newest(pattern, attribute, 0, entry);
}

// A count of 0 asks for every file.
int find_first_newest(const char* pattern, int attribute, int count, DirEntry* entry)
{
    end_search();
    close_directory();
    forget_search_failure();
    try {
        return start_search(pattern, attribute, count > 0 ? (std::size_t)count : 0, entry);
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
