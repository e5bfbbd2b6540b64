// The command file: written beside its final name and moved over it only once
// every byte is written, so an earlier file is never left half replaced, and
// a link in its place is replaced rather than written through. A file with
// the read-only attribute stays, as on DOS: the attribute is checked here, as
// not every host refuses the move over it. Where no file can be made beside
// it, nothing is written: writing the file where it stands could leave it half
// replaced.
#include "platform/command_file.h"

#include "batch_code_page.h"
#include "console_control.h"
#include "wide_text.h"

#include <string>
#include <windows.h>

namespace {

struct PendingFile {
    std::wstring name;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool failed = false;
};

PendingFile pending;

// Where the control handler finds the temporary, to remove it.
const int temporary_path_width = 32768;
wchar_t temporary_path[temporary_path_width];
volatile LONG temporary_exists = 0;

void remove_temporary()
{
    if (temporary_exists != 0)
        DeleteFileW(temporary_path);
}

// Letters that every file system takes in a name.
const wchar_t name_letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";

// A name in the final file's own directory, beginning with '.', so that the
// move stays within one volume: ".RECDIR$$.BAT.xxxxxx".
std::wstring temporary_beside(const std::wstring& name, unsigned long long seed)
{
    std::size_t base = name.find_last_of(L"\\/:");
    base = base == std::wstring::npos ? 0 : base + 1;
    std::wstring text = name.substr(0, base) + L"." + name.substr(base) + L".";
    for (int k = 0; k < 6; k++, seed /= 36)
        text += name_letters[seed % 36];
    return text;
}

// The temporary's handle, or INVALID_HANDLE_VALUE and the error.
HANDLE make_temporary(const std::wstring& name, DWORD* error)
{
    static bool step_added = false;
    if (!step_added) {
        add_ending_step(remove_temporary);
        step_added = true;
    }
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    unsigned long long seed = (unsigned long long)counter.QuadPart * 2654435761u + GetCurrentProcessId();
    for (int tries = 0; tries < 100; tries++, seed = seed * 6364136223846793005ull + 1442695040888963407ull) {
        std::wstring path = temporary_beside(name, seed >> 16);
        if (path.size() >= (std::size_t)temporary_path_width) {
            *error = ERROR_FILENAME_EXCED_RANGE;
            return INVALID_HANDLE_VALUE;
        }
        path.copy(temporary_path, path.size());
        temporary_path[path.size()] = L'\0';
        HANDLE handle = CreateFileW(temporary_path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            InterlockedExchange(&temporary_exists, 1);
            return handle;
        }
        *error = GetLastError();
        if (*error != ERROR_FILE_EXISTS && *error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

void discard_temporary()
{
    if (pending.handle != INVALID_HANDLE_VALUE)
        CloseHandle(pending.handle);
    pending.handle = INVALID_HANDLE_VALUE;
    DeleteFileW(temporary_path);
    InterlockedExchange(&temporary_exists, 0);
}

bool write_whole(HANDLE handle, const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, at, (DWORD)left, &written, nullptr) || written == 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

int command_file_create(const char* name)
{
    pending.name = wide_text(name);
    pending.failed = false;
    DWORD attributes = GetFileAttributesW(pending.name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ERROR_DIRECTORY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return ERROR_ACCESS_DENIED;
    DWORD error = 0;
    pending.handle = make_temporary(pending.name, &error);
    return pending.handle == INVALID_HANDLE_VALUE ? (int)error : 0;
}

// Each write ends where a character ends, so it converts alone.
int command_file_write_bytes(const char* text, int length)
{
    std::string bytes;
    if (pending.handle == INVALID_HANDLE_VALUE || length < 0
        || !batch_bytes(std::string(text, (std::size_t)length), batch_code_page(), &bytes)
        || !write_whole(pending.handle, bytes))
        pending.failed = true;
    return pending.failed ? 1 : 0;
}

int command_file_close(void)
{
    if (pending.handle == INVALID_HANDLE_VALUE)
        return 1;
    bool failed = pending.failed;
    failed |= CloseHandle(pending.handle) == 0;
    pending.handle = INVALID_HANDLE_VALUE;
    if (!failed && MoveFileExW(temporary_path, pending.name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        InterlockedExchange(&temporary_exists, 0);
        return 0;
    }
    discard_temporary();
    return 1;
}
