// The file search over FindFirstFileExW. find_first runs the search's phases
// top-down: list the directory, put its names in byte order (the stand-in for
// directory order, as on every long-name host), give each its DOS name by the
// shared alias rule, keep the candidates whose DOS name or long name matches,
// and order the files of one two-second slot by their full times; find_next
// then delivers the candidates in that order. The listing holds the whole
// DOS attribute, so complete_entry has nothing left to read.
#include "platform/dir_entry.h"

#include "platform/command_file.h"

#include "command_file_path.h"
#include "dos_pattern.h"
#include "file_time.h"
#include "name_view.h"
#include "short_names.h"
#include "slot_order.h"
#include "wide_text.h"

#include <algorithm>
#include <cstring>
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
    long long size;
};

struct Candidate {
    std::size_t file;                  // in the listing
    PackedName dos_name;
    unsigned short time;
    unsigned short date;
};

// The one search at a time.
struct Search {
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

bool is_path_separator(char c)
{
    return c == '\\' || c == '/';
}

// Splits the pattern into its directory text (drive and separators kept) and its last part.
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
// again. So are "." and "..".
void keep_listed(const WIN32_FIND_DATAW& found)
{
    std::string name;
    if (is_dot_or_dot_dot(found.cFileName) || !utf8_text(found.cFileName, &name))
        return;
    long long size = (long long)((unsigned long long)found.nFileSizeHigh << 32 | found.nFileSizeLow);
    search.files.push_back(ListedFile{ name, found.dwFileAttributes, found.ftLastWriteTime, size });
}

// ---- Listing the directory

// 0 and the whole listing, in byte order, or a DOS error code.
int list_directory(const std::wstring& directory)
{
    WIN32_FIND_DATAW found;
    std::wstring query = directory + L"*";
    HANDLE listing = FindFirstFileExW(query.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                      FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE)
        return dos_code_of_listing_error(GetLastError());
    do
        keep_listed(found);
    while (FindNextFileW(listing, &found));
    DWORD error = GetLastError();
    FindClose(listing);
    if (error != ERROR_NO_MORE_FILES)
        return DOS_PATH_NOT_FOUND;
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

bool ascii_equal_folded(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; a++, b++) {
        char x = *a >= 'a' && *a <= 'z' ? (char)(*a - 'a' + 'A') : *a;
        char y = *b >= 'a' && *b <= 'z' ? (char)(*b - 'a' + 'A') : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

// Hidden and system files and directories only when asked for, as DOS finds
// them; devices never. This program's own command file is never offered, in
// whatever case it is spelled.
bool is_candidate(const ListedFile& file, int attribute, const std::wstring& directory)
{
    DWORD wanted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    DWORD asked = (DWORD)attribute & wanted;
    if ((file.attributes & wanted & ~asked) != 0 || (file.attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return false;
    if (file.name.size() >= HOST_NAME_WIDTH || ascii_equal_folded(file.name.c_str(), command_file_name))
        return false;
    return !is_command_file(directory, file.name);
}

void keep_matches(const DosPattern& pattern, int attribute, const std::wstring& directory)
{
    std::vector<PackedName> dos_names = dos_names_of_listing();
    for (std::size_t i = 0; i < search.files.size(); i++) {
        const ListedFile& file = search.files[i];
        PackedName dos_name = dos_names[i];
        if (dos_name == 0 || !is_candidate(file, attribute, directory))
            continue;
        if (!pattern_matches(pattern, dos_name) && !host_name_matches(pattern, file.name.c_str()))
            continue;
        Candidate candidate = { i, dos_name, 0, 0 };
        dos_words_of(file.modified, &candidate.time, &candidate.date);
        search.delivery.push_back(candidate);
    }
}

// ---- Ordering within a two-second slot

// DOS times are two seconds apart, so several files often share a slot, and
// the list keeps such files in delivery order: within a slot the truly newest
// comes first, then the byte order of the names.
void order_within_slots()
{
    std::vector<SlotKey> keys;
    keys.reserve(search.delivery.size());
    for (std::size_t place = 0; place < search.delivery.size(); place++) {
        const Candidate& candidate = search.delivery[place];
        keys.push_back(SlotKey{ (std::uint32_t)candidate.date << 16 | candidate.time, (std::uint32_t)place });
    }
    for (const std::vector<std::uint32_t>& places : equal_word_groups(keys)) {
        std::vector<Candidate> members;
        for (std::uint32_t place : places)
            members.push_back(search.delivery[place]);
        std::stable_sort(members.begin(), members.end(), [](const Candidate& a, const Candidate& b) {
            return file_ticks(search.files[a.file].modified) > file_ticks(search.files[b.file].modified);
        });
        for (std::size_t k = 0; k < places.size(); k++)
            search.delivery[places[k]] = members[k];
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
    return 0;
}

} // namespace

// A pattern that matches no file gives 2, as DOS does; 18 comes only from find_next.
int find_first(const char* pattern, int attribute, DirEntry* entry)
{
    end_search();
    std::string dos_directory;
    const char* last_part;
    split_pattern(pattern, &dos_directory, &last_part);
    std::wstring directory = wide_text(dos_directory);
    int code = list_directory(directory);
    if (code != 0) {
        end_search();
        return code;
    }
    DosPattern rules;
    make_dos_pattern(last_part, &rules);
    rules.host_names = !dos_names_only();
    keep_matches(rules, attribute, directory);
    order_within_slots();
    return deliver_next(entry) == 0 ? 0 : DOS_FILE_NOT_FOUND;
}

int find_next(DirEntry* entry)
{
    return deliver_next(entry);
}

// The listing gave every bit of the DOS attribute already.
void complete_entry(DirEntry*)
{
}
