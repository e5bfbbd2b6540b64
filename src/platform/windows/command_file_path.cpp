// The command file's place: RECDIR_COMMAND_FILE when set, else RECDIR$$.BAT here.
#include "command_file_path.h"

#include "environment.h"
#include "wide_text.h"

#include "platform/command_file.h"

#include <windows.h>

namespace {

// The identity of a file: its volume and its number there, however it is named.
struct FileIdentity {
    DWORD volume;
    DWORD index_high;
    DWORD index_low;
};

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

// The path is read once: the run does not change its own environment.
const char* command_file_path(void)
{
    static const std::string path = [] {
        std::string value;
        return environment_value("RECDIR_COMMAND_FILE", &value) ? value : std::string();
    }();
    return path.empty() ? command_file_name : path.c_str();
}

// Only a name equal to the file's own, in any case, is looked at further, so
// a large listing pays one comparison a file.
bool is_command_file(const std::wstring& directory, const std::string& name)
{
    static const std::wstring path = wide_text(command_file_path());
    if (command_file_path() == command_file_name)
        return false;
    std::size_t base = path.size();
    while (base > 0 && !is_separator(path[base - 1]))
        base--;
    std::wstring listed = wide_text(name);
    if (CompareStringOrdinal(path.c_str() + base, -1, listed.c_str(), -1, TRUE) != CSTR_EQUAL)
        return false;
    FileIdentity own, found;
    return identity_of(path, &own) && identity_of(directory + listed, &found) && own.volume == found.volume
        && own.index_high == found.index_high && own.index_low == found.index_low;
}
