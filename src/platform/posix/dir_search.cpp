// The file search over the host's directory listing. find_first reads every
// name of the directory at once, puts them in byte order (the stand-in for
// directory order), gives each its DOS name and matches the pattern; only the
// candidates are stat'ed, over a few threads. find_next then hands them out.
#include "platform/dir_entry.h"

#include "drives.h"
#include "short_names.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// One directory entry while the search orders and names them: its first 16
// bytes, big-endian, decide most comparisons without touching the arena.
struct NameRecord {
    std::uint64_t prefix_high;
    std::uint64_t prefix_low;
    PackedName short_name;      // plain_name_or_family, then the DOS name
    std::uint32_t offset;       // of the name in the arena
    std::uint16_t type;         // d_type
    std::uint16_t hidden;
};

// What the stat of one match gave; present is 0 for anything but a regular file.
struct FoundFile {
    long size;
    unsigned short time;
    unsigned short date;
    unsigned char attribute;
    unsigned char present;
};

// The one search at a time. The arena holds the NUL-terminated names; the
// match vectors hold one item per candidate, in delivery order.
struct Search {
    std::string directory;
    std::vector<char> arena;
    std::vector<std::uint32_t> matches;        // arena offsets, in delivery order
    std::vector<PackedName> match_names;       // the DOS name, 0 when it does not match after all
    std::vector<unsigned char> match_types;    // its d_type
    std::vector<FoundFile> found;
    std::size_t next = 0;
};

Search search;

template <typename T>
void release(std::vector<T>* items)
{
    std::vector<T>().swap(*items);
}

void end_search()
{
    release(&search.arena);
    release(&search.matches);
    release(&search.match_names);
    release(&search.match_types);
    release(&search.found);
    search.next = 0;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Splits the pattern into its directory text (drive and separators kept) and
// its last part.
void split_pattern(const char* pattern, std::string* directory, const char** last_part)
{
    const char* cut = pattern;
    if (pattern[0] != '\0' && pattern[1] == ':')
        cut = pattern + 2;
    for (const char* p = pattern; *p != '\0'; p++)
        if (is_separator(*p))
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

void fill_record(NameRecord* record)
{
    const char* name = search.arena.data() + record->offset;
    std::size_t length = std::strlen(name);
    record->prefix_high = big_endian_bytes(name, length);
    record->prefix_low = length > 8 ? big_endian_bytes(name + 8, length - 8) : 0;
    record->short_name = plain_name_or_family(name);
}

// Reads every entry but "." and ".." into the arena. false when reading fails
// or the arena would pass what 32-bit offsets reach.
bool read_names(int directory_fd, std::vector<NameRecord>* records)
{
    struct stat st;
    if (fstat(directory_fd, &st) == 0 && st.st_size > 0)
        search.arena.reserve((std::size_t)st.st_size);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        ssize_t got = getdents64(directory_fd, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t at = 0; at < got;) {
            const struct dirent64* entry = (const struct dirent64*)(buffer.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            std::size_t length = std::strlen(name);
            if (search.arena.size() + length + 1 > UINT32_MAX)
                return false;
            NameRecord record = {};
            record.offset = (std::uint32_t)search.arena.size();
            record.type = entry->d_type;
            record.hidden = name[0] == '.';
            search.arena.insert(search.arena.end(), name, name + length + 1);
            records->push_back(record);
        }
    }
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
    const char* arena = search.arena.data();
    parallel_sort(records, [arena](const NameRecord& a, const NameRecord& b) {
        if (a.prefix_high != b.prefix_high)
            return a.prefix_high < b.prefix_high;
        if (a.prefix_low != b.prefix_low)
            return a.prefix_low < b.prefix_low;
        // Equal prefixes without a NUL in them: the names differ further on.
        if ((a.prefix_low & 0xFF) == 0)
            return false;
        return std::strcmp(arena + a.offset + 16, arena + b.offset + 16) < 0;
    });
}

// The extension places decide before the names are known: an alias keeps
// the extension of its host name, and its base is not known yet.
bool extension_matches(const char pattern[11], const NameRecord& record)
{
    char fields[11];
    unpack_short_fields(record.short_name & ~FAMILY_KEY, fields);
    for (int i = 8; i < 11; i++)
        if (pattern[i] != '?' && pattern[i] != fields[i])
            return false;
    return true;
}

// Takes the entries that may be delivered: regular files or links to them (as
// far as the listing tells), not hidden unless asked for, with a matching
// extension. Their record indexes go into candidates.
void select_candidates(const std::vector<NameRecord>& records, const char pattern[11], int attribute,
                       std::vector<std::uint32_t>* candidates)
{
    for (std::size_t i = 0; i < records.size(); i++) {
        const NameRecord& record = records[i];
        if (record.hidden && (attribute & ATTRIBUTE_HIDDEN) == 0)
            continue;
        if (record.type != DT_REG && record.type != DT_LNK && record.type != DT_UNKNOWN)
            continue;
        if (!extension_matches(pattern, record))
            continue;
        candidates->push_back((std::uint32_t)i);
        search.matches.push_back(record.offset);
        search.match_types.push_back((unsigned char)record.type);
    }
}

// Gives every entry its DOS name and keeps it for the candidates whose whole
// name matches; the others get 0 and are not delivered.
void name_candidates(std::vector<NameRecord>* records, const std::vector<std::uint32_t>& candidates,
                     const char pattern[11])
{
    std::vector<PackedName> names(records->size());
    for (std::size_t i = 0; i < records->size(); i++)
        names[i] = (*records)[i].short_name;
    assign_short_names(names.data(), names.size());
    for (std::size_t j = 0; j < candidates.size(); j++) {
        PackedName name = names[candidates[j]];
        search.match_names[j] = name != 0 && fields_match(pattern, name) ? name : 0;
    }
}

// localtime_r takes a process-wide lock, on which the stat threads would
// queue for every file. A zone's offset changes only a few times a year, so
// the threads share the offsets at the start and the end of each UTC day met,
// and break local times down themselves.
class LocalClock {
public:
    LocalClock() : days_(day_slots) {}

    // The local time of when as seconds since the epoch; false when the host
    // cannot say.
    bool local_seconds(std::int64_t when, std::int64_t* local)
    {
        std::int64_t day = when / seconds_per_day - (when % seconds_per_day < 0 ? 1 : 0);
        long offset = 0;
        if (!day_offset(day, &offset) && !utc_offset(when, &offset))
            return false;
        *local = when + offset;
        return true;
    }

private:
    static const std::int64_t seconds_per_day = 86400;
    static const std::size_t day_slots = 16384;   // 45 years of days
    static const std::int64_t day_bias = 1 << 30;

    // A slot holds the biased day in its upper half and the offset in minutes
    // in its lower; 0 is an empty slot.
    bool day_offset(std::int64_t day, long* offset)
    {
        if (day <= -day_bias || day >= day_bias)
            return false;
        std::atomic<std::uint64_t>& slot = days_[(std::size_t)(day + day_bias) % day_slots];
        std::uint64_t value = slot.load(std::memory_order_relaxed);
        if ((std::int64_t)(value >> 32) != day + day_bias) {
            long start = 0;
            long end = 0;
            if (!utc_offset(day * seconds_per_day, &start) || !utc_offset((day + 1) * seconds_per_day - 1, &end))
                return false;
            // A day with a change, or an offset of odd seconds, is asked for each moment.
            if (start != end || start % 60 != 0)
                return false;
            value = (std::uint64_t)(day + day_bias) << 32 | (std::uint32_t)(std::int32_t)(start / 60);
            slot.store(value, std::memory_order_relaxed);
        }
        *offset = (long)(std::int32_t)(std::uint32_t)value * 60;
        return true;
    }

    static bool utc_offset(std::int64_t when, long* offset)
    {
        time_t moment = (time_t)when;
        struct tm parts;
        if (localtime_r(&moment, &parts) == nullptr)
            return false;
        *offset = parts.tm_gmtoff;
        return true;
    }

    std::vector<std::atomic<std::uint64_t>> days_;
};

struct CivilTime {
    std::int64_t year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 into the proleptic Gregorian calendar.
void civil_from_seconds(std::int64_t seconds, CivilTime* civil)
{
    std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    std::int64_t in_day = seconds - days * 86400;
    civil->hour = (int)(in_day / 3600);
    civil->minute = (int)(in_day / 60 % 60);
    civil->second = (int)(in_day % 60);
    // Eras of 400 years starting on 1 March, so the leap day ends a year.
    std::int64_t z = days + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t day_of_era = z - era * 146097;
    std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    std::int64_t month_index = (5 * day_of_year + 2) / 153;
    civil->day = (int)(day_of_year - (153 * month_index + 2) / 5 + 1);
    civil->month = (int)(month_index < 10 ? month_index + 3 : month_index - 9);
    civil->year = year_of_era + era * 400 + (civil->month <= 2 ? 1 : 0);
}

// Local time into DOS words: 1980-01-01 00:00:00 to 2107-12-31 23:59:58.
void dos_time_words(LocalClock* clock, std::int64_t when, unsigned short* time, unsigned short* date)
{
    std::int64_t local = 0;
    CivilTime civil = {};
    if (clock->local_seconds(when, &local))
        civil_from_seconds(local, &civil);
    else
        civil.year = when < 0 ? 1979 : 2108;
    if (civil.year < 1980) {
        *date = (unsigned short)(1 << 5 | 1);
        *time = 0;
        return;
    }
    if (civil.year > 2107) {
        *date = (unsigned short)(127 << 9 | 12 << 5 | 31);
        *time = (unsigned short)(23 << 11 | 59 << 5 | 29);
        return;
    }
    *date = (unsigned short)((civil.year - 1980) << 9 | civil.month << 5 | civil.day);
    *time = (unsigned short)(civil.hour << 11 | civil.minute << 5 | civil.second / 2);
}

// Hosts keep no archive bit; Samba, Wine and DOS emulators keep the DOS
// attribute as text such as "0x20" in user.DOSATTRIB. Without one the file
// counts as changed since its last backup.
bool archive_bit(const char* path, bool* xattrs_unsupported)
{
    char value[256];
    ssize_t length = getxattr(path, "user.DOSATTRIB", value, sizeof value - 1);
    std::vector<char> longer;
    if (length < 0 && errno == ERANGE) {
        // Samba's binary form follows the text; only the text counts.
        ssize_t size = getxattr(path, "user.DOSATTRIB", nullptr, 0);
        longer.resize(size > 0 ? (std::size_t)size + 1 : 1);
        length = getxattr(path, "user.DOSATTRIB", longer.data(), longer.size() - 1);
    }
    if (length < 0) {
        if (errno == ENOTSUP)
            *xattrs_unsupported = true;
        return true;
    }
    char* text = longer.empty() ? value : longer.data();
    text[length] = '\0';
    if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || !std::isxdigit((unsigned char)text[2]))
        return true;
    return (std::strtoul(text + 2, nullptr, 16) & ATTRIBUTE_ARCHIVE) != 0;
}

struct StatShare {
    int directory_fd;
    LocalClock clock;
    std::atomic<std::size_t> next_block{ 0 };
    std::atomic<bool> xattrs_unsupported{ false };
};

const std::size_t stat_block = 256;

void stat_one(StatShare* share, LocalClock* clock, std::size_t i, std::string* path, std::size_t directory_length)
{
    const char* name = search.arena.data() + search.matches[i];
    FoundFile* found = &search.found[i];
    found->present = 0;
    struct stat st;
    if (fstatat(share->directory_fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
        return;
    found->attribute = (st.st_mode & S_IWUSR) == 0 ? ATTRIBUTE_READ_ONLY : 0;
    if (name[0] == '.')
        found->attribute |= ATTRIBUTE_HIDDEN;
    // A link's target can lie on another file system, so only a plain file's
    // refusal speaks for the whole directory.
    bool is_link = search.match_types[i] != DT_REG;
    bool archive = true;
    if (is_link || !share->xattrs_unsupported.load(std::memory_order_relaxed)) {
        path->resize(directory_length);
        path->append(name);
        bool unsupported = false;
        archive = archive_bit(path->c_str(), &unsupported);
        if (unsupported && !is_link)
            share->xattrs_unsupported.store(true, std::memory_order_relaxed);
    }
    if (archive)
        found->attribute |= ATTRIBUTE_ARCHIVE;
    dos_time_words(clock, st.st_mtim.tv_sec, &found->time, &found->date);
    found->size = (long)st.st_size;
    found->present = 1;
}

void stat_worker(StatShare* share)
{
    std::string path = search.directory;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    std::size_t directory_length = path.size();
    std::size_t count = search.matches.size();
    for (;;) {
        std::size_t first = share->next_block.fetch_add(stat_block);
        if (first >= count)
            return;
        std::size_t last = std::min(first + stat_block, count);
        for (std::size_t i = first; i < last; i++)
            stat_one(share, &share->clock, i, &path, directory_length);
    }
}

// The stat calls dominate a large directory; they spread over a few threads.
void stat_matches(int directory_fd)
{
    search.found.resize(search.matches.size());
    StatShare share;
    share.directory_fd = directory_fd;
    std::size_t threads = worker_count(search.matches.size(), stat_block * 8);
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; i++)
        start_or_run(&helpers, [&share]() { stat_worker(&share); });
    stat_worker(&share);
    for (std::thread& helper : helpers)
        helper.join();
}

// Reads and orders the directory's entries, and takes the candidates. 0 or a
// DOS error code.
int collect_candidates(int directory_fd, const char pattern[11], int attribute, std::vector<NameRecord>* records,
                       std::vector<std::uint32_t>* candidates)
{
    if (!read_names(directory_fd, records))
        return DOS_PATH_NOT_FOUND;
    NameRecord* items = records->data();
    parallel_for(records->size(), 1 << 14, [items](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; i++)
            fill_record(&items[i]);
    });
    sort_names(records);
    select_candidates(*records, pattern, attribute, candidates);
    search.match_names.resize(candidates->size());
    return 0;
}

// 0 and the entry filled with the next regular file of the search, or 18.
int deliver_next(DirEntry* entry)
{
    while (search.next < search.matches.size()) {
        std::size_t i = search.next++;
        const FoundFile& found = search.found[i];
        if (!found.present || search.match_names[i] == 0)
            continue;
        const char* host_name = search.arena.data() + search.matches[i];
        if (std::strlen(host_name) >= sizeof entry->host_name)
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
    std::vector<NameRecord> records;
    std::vector<std::uint32_t> candidates;
    code = collect_candidates(directory_fd, fields, attribute, &records, &candidates);
    if (code == 0) {
        // The stat calls go on while the names are given out.
        std::vector<std::thread> stat_thread;
        start_or_run(&stat_thread, [directory_fd]() { stat_matches(directory_fd); });
        name_candidates(&records, candidates, fields);
        for (std::thread& thread : stat_thread)
            thread.join();
    }
    close(directory_fd);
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

namespace {

// Bytes a POSIX shell takes literally outside quotes.
bool is_shell_safe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || std::strchr("_.,+-:@%=", c) != nullptr;
}

} // namespace

// The host spelling, single-quoted when the shell would read anything in it,
// and behind "./" when it would pass for a switch.
int entry_command_name(const DirEntry* entry, int directory_part_empty, char* out, int width)
{
    const char* name = entry->host_name[0] != '\0' ? entry->host_name : entry->name;
    std::string text;
    if (name[0] == '-' && directory_part_empty)
        text = "./";
    bool quote = false;
    for (const char* p = name; *p != '\0'; p++)
        if (!is_shell_safe((unsigned char)*p))
            quote = true;
    if (!quote) {
        text += name;
    } else {
        text += '\'';
        for (const char* p = name; *p != '\0'; p++)
            text += *p == '\'' ? std::string("'\\''") : std::string(1, *p);
        text += '\'';
    }
    if (width <= 0 || text.size() + 1 > (std::size_t)width)
        return 1;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}
