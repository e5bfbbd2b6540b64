// Scratch directories for the Windows back-end's tests, through Windows' own calls.
#include "scratch_directory.h"

#include "wide_text.h"

#include <algorithm>
#include <vector>

// SYSTEMTIME reaches only to milliseconds, so the finer ticks are added after the conversion:
// second 59 with 9999999 ticks is the last tick before the next minute.
std::uint64_t utc_ticks(int year, int month, int day, int hour, int minute, int second, int ticks)
{
    SYSTEMTIME moment = {};
    moment.wYear = (WORD)year;
    moment.wMonth = (WORD)month;
    moment.wDay = (WORD)day;
    moment.wHour = (WORD)hour;
    moment.wMinute = (WORD)minute;
    moment.wSecond = (WORD)second;
    FILETIME time = {};
    SystemTimeToFileTime(&moment, &time);
    return ((std::uint64_t)time.dwHighDateTime << 32 | time.dwLowDateTime) + (std::uint64_t)ticks;
}

FILETIME file_time_of(std::uint64_t ticks)
{
    // FILETIME holds its low half first, and the cast to DWORD keeps just the lower 32 bits:
    // 0x7FFFFFFFFFFFFFFF becomes low 0xFFFFFFFF, high 0x7FFFFFFF.
    return FILETIME{ (DWORD)ticks, (DWORD)(ticks >> 32) };
}

// Empties the directory depth first, because RemoveDirectoryW takes only an empty one. The path
// must end in a backslash, as the pattern and the names are appended to it directly.
static void remove_tree(const std::wstring& directory)
{
    WIN32_FIND_DATAW found;
    HANDLE listing = FindFirstFileW((directory + L"*").c_str(), &found);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following these two would lead back into this directory or up into its parent.
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = directory + name;
            // DeleteFileW refuses a read-only file, so the attributes are reset first; the
            // directory test below still works, as it reads those the listing found.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                remove_tree(path + L"\\");
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(listing, &found));
        // An open search handle would keep the directory from going away.
        FindClose(listing);
    }
    RemoveDirectoryW(directory.c_str());
}

ScratchDirectory::ScratchDirectory()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // Shared by all objects of the process, so that several can live at once; the process id keeps
    // parallel test runs apart. A name already taken moves on to the next number.
    static int made = 0;
    for (;;) {
        path_ = std::wstring(base) + L"recdir-test-" + std::to_wstring(GetCurrentProcessId()) + L"-"
            + std::to_wstring(made++) + L"\\";
        if (CreateDirectoryW(path_.c_str(), nullptr))
            return;
    }
}

ScratchDirectory::~ScratchDirectory()
{
    // A directory that is still the process's current one can't be removed, so a test that changes
    // into it must change back first.
    remove_tree(path_);
}

std::string ScratchDirectory::path() const
{
    return shown_utf8_text(path_);
}

std::wstring ScratchDirectory::wide_path() const
{
    return path_;
}

std::wstring ScratchDirectory::wide(const std::string& name) const
{
    return path_ + wide_text(name);
}

void ScratchDirectory::file(const std::string& name, std::uint64_t modified, const std::string& contents) const
{
    HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    DWORD written = 0;
    WriteFile(file, contents.data(), (DWORD)contents.size(), &written, nullptr);
    FILETIME time = file_time_of(modified);
    // Set after the write, which would itself move the modification time; the null pointers leave
    // the creation and access times alone.
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

void ScratchDirectory::directory(const std::string& name) const
{
    CreateDirectoryW(wide(name).c_str(), nullptr);
}

void ScratchDirectory::set_attributes(const std::string& name, DWORD attributes) const
{
    SetFileAttributesW(wide(name).c_str(), attributes);
}

std::string ScratchDirectory::read(const std::string& name) const
{
    HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Tells a file that can't be opened from an empty one, which gives "".
    if (file == INVALID_HANDLE_VALUE)
        return "(none)";
    std::string bytes;
    char buffer[4096];
    DWORD count = 0;
    // At the end of the file ReadFile succeeds with a count of zero.
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0)
        bytes.append(buffer, count);
    CloseHandle(file);
    return bytes;
}

bool ScratchDirectory::exists(const std::string& name) const
{
    // True for directories as well as files.
    return GetFileAttributesW(wide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ScratchDirectory::listing() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE listing = FindFirstFileW((path_ + L"*").c_str(), &found);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(shown_utf8_text(name));
        } while (FindNextFileW(listing, &found));
        FindClose(listing);
    }
    // The order Windows lists names in depends on the file system; sorting makes the text
    // comparable.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}
