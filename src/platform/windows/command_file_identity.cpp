// Whether a listed file is the one RECDIR_COMMAND_FILE names: the same file, however the two paths spell it.
#include "host.h"

#include "dir_search.h"
#include "wide_text.h"

#include <string>
#include <windows.h>

namespace {

// The identity of a file: its volume and its number there.
struct FileIdentity {
    DWORD volume;
    DWORD index_high;
    DWORD index_low;
};

// A link is the file itself here, as the command file replaces it rather than writing through it.
bool identity_of(const std::wstring& path, FileIdentity* identity)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    *identity = FileIdentity{ information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow };
    return known;
}

bool is_separator(wchar_t c)
{
    return c == L'\\' || c == L'/' || c == L':';
}

} // namespace

// Only a name equal to the file's own, in any case, is looked at further.
bool listed_file_is(const char* host_name, const char* path)
{
    std::wstring own_path = wide_text(path);
    std::size_t base = own_path.size();
    while (base > 0 && !is_separator(own_path[base - 1]))
        base--;
    std::wstring listed = wide_text(host_name);
    if (CompareStringOrdinal(own_path.c_str() + base, -1, listed.c_str(), -1, TRUE) != CSTR_EQUAL)
        return false;
    FileIdentity own, found;
    return identity_of(own_path, &own) && identity_of(search_directory() + listed, &found) && own.volume == found.volume
        && own.index_high == found.index_high && own.index_low == found.index_low;
}
