// The file search over FindFirstFileExW. find_first runs the search's phases
// top-down: list the directory, put its names in byte order (the stand-in for
// directory order, as on every long-name host), give each its DOS name by the
// shared alias rule, keep the candidates whose DOS name or long name matches,
// and order the files of one two-second slot by their full times; find_next
// then delivers the candidates in that order. The listing holds the whole
// DOS attribute, so complete_entry has nothing left to read.
#include "platform/dir_entry.h"

#include "dir_search.h"

#include "dos_pattern.h"
#include "dos_time.h"
#include "file_time.h"
#include "name_view.h"
#include "search_failure.h"
#include "short_names.h"
#include "slot_order.h"
#include "wide_text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The bits of a Windows attribute that are the DOS attribute's.
const DWORD dos_attribute_bits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
    | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;

struct ListedFile {
    std::string name;                  // UTF-8
    DWORD attributes;
    FILETIME modified;
    FileSize size;
};

struct Candidate {
    std::size_t file;                  // in the listing
    PackedName dos_name;
    unsigned short time;
    unsigned short date;
};

// The one search at a time.
struct Search {
    std::wstring directory;            // as listed: with the separator at its end, or empty
    std::vector<ListedFile> files;     // in the byte order of their names
    std::vector<Candidate> delivery;
    std::size_t next = 0;
};

Search search;

void end_search()
{
    std::vector<ListedFile>().swap(search.files);
    std::vector<Candidate>().swap(search.delivery);
    search.next = 0;
}

int dos_code_of_listing_error(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
        return DOS_FILE_NOT_FOUND;
    case ERROR_INVALID_DRIVE:
        return DOS_INVALID_DRIVE;
    default:
        return DOS_PATH_NOT_FOUND;
    }
}

bool is_dot_or_dot_dot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// A name that is not valid UTF-16 is left out: no command line could name it
// again. So are "." and "..", and a name longer in UTF-8 than the entry holds
// (more than 255 bytes), as on every long-name host.
void keep_listed(const WIN32_FIND_DATAW& found)
{
    std::string name;
    if (is_dot_or_dot_dot(found.cFileName) || !utf8_text(found.cFileName, &name) || name.size() >= HOST_NAME_WIDTH)
        return;
    FileSize size = (FileSize)((unsigned long long)found.nFileSizeHigh << 32 | found.nFileSizeLow);
    search.files.push_back(ListedFile{ name, found.dwFileAttributes, found.ftLastWriteTime, size });
}

// ---- Listing the directory

// A drive letter that names no drive here, as on the other hosts: no
// directory is listed, and no failure of the host's is told.
bool names_no_drive(const std::wstring& directory)
{
    if (directory.size() < 2 || directory[1] != L':')
        return false;
    wchar_t root[] = { directory[0], L':', L'\\', L'\0' };
    return GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR;
}

// 0 and the whole listing, in byte order, or a DOS error code.
int list_directory(const std::wstring& directory)
{
    WIN32_FIND_DATAW found;
    std::wstring query = directory + L"*";
    HANDLE listing = FindFirstFileExW(query.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                      FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // An empty directory lists no file at all on some volumes: no failure.
        if (error != ERROR_FILE_NOT_FOUND)
            note_search_failure(error);
        return dos_code_of_listing_error(error);
    }
    do
        keep_listed(found);
    while (FindNextFileW(listing, &found));
    DWORD error = GetLastError();
    FindClose(listing);
    if (error != ERROR_NO_MORE_FILES) {
        note_search_failure(error);
        return DOS_PATH_NOT_FOUND;
    }
    std::sort(search.files.begin(), search.files.end(),
              [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
    return 0;
}

// ---- Naming and matching

std::vector<PackedName> dos_names_of_listing()
{
    std::vector<const char*> names;
    names.reserve(search.files.size());
    for (const ListedFile& file : search.files)
        names.push_back(file.name.c_str());
    std::vector<PackedName> dos_names(names.size());
    assign_short_names(names.data(), names.size(), dos_names.data());
    return dos_names;
}

// Hidden and system files and directories only when asked for, as DOS finds
// them; devices never.
bool is_candidate(const ListedFile& file, int attribute)
{
    DWORD wanted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    DWORD asked = (DWORD)attribute & wanted;
    return (file.attributes & wanted & ~asked) == 0 && (file.attributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

void keep_matches(const DosPattern& pattern, int attribute)
{
    std::vector<PackedName> dos_names = dos_names_of_listing();
    for (std::size_t i = 0; i < search.files.size(); i++) {
        const ListedFile& file = search.files[i];
        PackedName dos_name = dos_names[i];
        if (dos_name == 0 || !is_candidate(file, attribute))
            continue;
        if (!pattern_matches(pattern, dos_name) && !host_name_matches(pattern, file.name.c_str()))
            continue;
        Candidate candidate = { i, dos_name, 0, 0 };
        dos_time_words(unix_seconds(file.modified), &candidate.time, &candidate.date);
        search.delivery.push_back(candidate);
    }
}

// ---- Ordering within a two-second slot

FullTime full_time_of(const FILETIME& modified)
{
    std::uint64_t ticks = file_ticks(modified);
    return FullTime{ unix_seconds(modified), (long)(ticks % 10000000) * 100 };
}

// The list keeps the files of one slot in delivery order, so within a slot
// the truly newest comes first, then the byte order of the names.
void order_within_slots()
{
    std::vector<SlotKey> keys;
    keys.reserve(search.delivery.size());
    for (std::size_t place = 0; place < search.delivery.size(); place++) {
        const Candidate& candidate = search.delivery[place];
        keys.push_back(SlotKey{ (std::uint32_t)candidate.date << 16 | candidate.time, (std::uint32_t)place });
    }
    for (const std::vector<std::uint32_t>& places : equal_word_groups(keys)) {
        std::vector<TimedEntry<Candidate>> members;
        for (std::uint32_t place : places) {
            const Candidate& candidate = search.delivery[place];
            members.push_back(TimedEntry<Candidate>{ candidate, full_time_of(search.files[candidate.file].modified) });
        }
        order_by_full_time(&members);
        for (std::size_t k = 0; k < places.size(); k++)
            search.delivery[places[k]] = members[k].entry;
    }
}

// ---- Delivering

int deliver_next(DirEntry* entry)
{
    if (search.next >= search.delivery.size()) {
        end_search();
        return DOS_NO_MORE_FILES;
    }
    const Candidate& candidate = search.delivery[search.next++];
    const ListedFile& file = search.files[candidate.file];
    entry->attribute = (unsigned short)(file.attributes & dos_attribute_bits);
    entry->time = candidate.time;
    entry->date = candidate.date;
    entry->size = file.size;
    unpack_short_name(candidate.dos_name, entry->name);
    std::memcpy(entry->host_name, file.name.c_str(), file.name.size() + 1);
    entry->dos_attribute_read = true;
    return 0;
}

// The search's first entry; std::bad_alloc when memory runs short.
int start_search(const char* pattern, int attribute, DirEntry* entry)
{
    std::string dos_directory;
    const char* last_part;
    split_search_pattern(pattern, &dos_directory, &last_part);
    search.directory = wide_text(dos_directory);
    if (names_no_drive(search.directory))
        return DOS_INVALID_DRIVE;
    int code = list_directory(search.directory);
    if (code != 0) {
        end_search();
        return code;
    }
    DosPattern rules;
    make_dos_pattern(last_part, &rules);
    rules.host_names = !dos_names_only();
    keep_matches(rules, attribute);
    order_within_slots();
    if (deliver_next(entry) == 0)
        return 0;
    note_missing_name(search.directory, last_part);
    return DOS_FILE_NOT_FOUND;
}

} // namespace

const std::wstring& search_directory()
{
    return search.directory;
}

// A pattern that matches no file gives 2, as DOS does; 18 comes only from
// find_next. The search runs on this thread alone: memory that runs short
// there ends it with 8.
int find_first(const char* pattern, int attribute, DirEntry* entry)
{
    end_search();
    forget_search_failure();
    int code = DOS_NOT_ENOUGH_MEMORY;
    try {
        code = start_search(pattern, attribute, entry);
    } catch (const std::bad_alloc&) {
        end_search();
    }
    return code;
}

// Windows gives every file, in the order of the full search.
int find_first_newest(const char* pattern, int attribute, int, DirEntry* entry)
{
    return find_first(pattern, attribute, entry);
}

int find_next(DirEntry* entry)
{
    return deliver_next(entry);
}

// The listing gave every bit of the DOS attribute already.
int complete_entry(DirEntry*)
{
    return 0;
}
