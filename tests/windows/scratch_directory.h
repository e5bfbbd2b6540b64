// Scratch directories for the Windows back-end's tests, made and removed
// through Windows' own calls, with files of given times and attributes.
#pragma once

#include <cstdint>
#include <string>
#include <windows.h>

// Ticks (100 ns since 1601, UTC) of a moment in UTC.
std::uint64_t utc_ticks(int year, int month, int day, int hour, int minute, int second, int ticks = 0);

FILETIME file_time_of(std::uint64_t ticks);

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory with its separator at the end, in UTF-8 and as Windows takes it.
    std::string path() const;
    std::wstring wide_path() const;
    std::wstring wide(const std::string& name) const;

    // A file of the contents and modification time; attributes as Windows sets them.
    void file(const std::string& name, std::uint64_t modified, const std::string& contents = "") const;
    void directory(const std::string& name) const;
    void set_attributes(const std::string& name, DWORD attributes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names in the directory, "." and ".." left out, in byte order.
    std::string listing() const;

private:
    std::wstring path_;
};
