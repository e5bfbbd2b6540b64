// Process services over Windows: the current drive and directory, the
// environment in UTF-8, and the interpreter run as a child process while this
// one waits.
#include "platform/process.h"

#include "platform/runtime.h"

#include "console_control.h"
#include "environment.h"
#include "wide_text.h"

#include <cstring>
#include <string>
#include <windows.h>

namespace {

// Windows' own error codes up to 31 are DOS's.
int dos_code_of(DWORD error)
{
    switch (error) {
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        return DOS_BAD_FORMAT;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return DOS_FILE_NOT_FOUND;
    default:
        return error != 0 && error <= DOS_GENERAL_FAILURE ? (int)error : (int)DOS_GENERAL_FAILURE;
    }
}

bool current_directory(std::string* directory)
{
    std::wstring text(MAX_PATH, L'\0');
    DWORD length = GetCurrentDirectoryW((DWORD)text.size(), text.data());
    if (length >= text.size()) {
        text.resize(length);
        length = GetCurrentDirectoryW((DWORD)text.size(), text.data());
    }
    if (length == 0 || length >= text.size())
        return false;
    text.resize(length);
    return utf8_text(text, directory);
}

// The current directory of drive (1 is A) as Windows keeps it for each drive.
bool drive_directory(int drive, std::string* directory)
{
    wchar_t drive_only[] = { (wchar_t)(L'A' + drive - 1), L':', L'\0' };
    std::wstring text(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(drive_only, (DWORD)text.size(), text.data(), nullptr);
    if (length >= text.size()) {
        text.resize(length);
        length = GetFullPathNameW(drive_only, (DWORD)text.size(), text.data(), nullptr);
    }
    if (length == 0 || length >= text.size())
        return false;
    text.resize(length);
    if (text.size() > 3 && text.back() == L'\\')
        text.pop_back();  // as the current directory is given: a separator ends only a root
    return utf8_text(text, directory);
}

// The command of a tail as the shell builds one: cmd is handed its own
// switches, then the command between one pair of quotes, without the line end
// and the CR.
std::wstring interpreter_line(const std::wstring& program, const char* tail)
{
    std::string command = tail;
    std::size_t switch_length = std::strlen(INTERPRETER_SWITCH);
    command.erase(0, command.compare(0, switch_length, INTERPRETER_SWITCH) == 0 ? switch_length + 1 : 0);
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n'))
        command.pop_back();
    return L"\"" + program + L"\" " + wide_text(INTERPRETER_SWITCH) + L" \"" + wide_text(command) + L"\"";
}

} // namespace

// 0 is A; a path of no drive (a network share) counts as C.
int get_current_drive(void)
{
    std::string directory;
    if (!current_directory(&directory) || directory.size() < 2 || directory[1] != ':')
        return 2;
    char letter = directory[0];
    if (letter >= 'a' && letter <= 'z')
        letter = (char)(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : 2;
}

int get_current_dir(int drive, char* buffer)
{
    std::string directory;
    if (drive < 0 || drive > 26)
        return DOS_INVALID_DRIVE;
    bool known = drive == 0 ? current_directory(&directory) : drive_directory(drive, &directory);
    if (!known)
        return DOS_PATH_NOT_FOUND;
    if (directory.size() + 1 > CURRENT_DIR_WIDTH)
        return DOS_BAD_LENGTH;
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return 0;
}

// A directory on another drive makes that drive the current one, as cmd's cd /d does.
int change_dir(const char* path)
{
    if (SetCurrentDirectoryW(wide_text(path).c_str()))
        return 0;
    DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED ? DOS_ACCESS_DENIED : DOS_PATH_NOT_FOUND;
}

int find_normal_file(const char* path)
{
    DWORD attributes = GetFileAttributesW(wide_text(path).c_str());
    const DWORD not_normal = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & not_normal) != 0)
        return DOS_FILE_NOT_FOUND;
    return 0;
}

// The name, "=" included, as Windows keeps it; a value is cut at a
// character's start, never inside one.
char* get_env_value(const char* name, int maximum_length)
{
    if (maximum_length < 0)
        return nullptr;
    std::string variable = name;
    if (!variable.empty() && variable.back() == '=')
        variable.pop_back();
    std::wstring wide_value;
    if (variable.empty() || !environment_value(wide_text(variable), &wide_value))
        return nullptr;
    std::string value = shown_utf8_text(wide_value);
    std::size_t length = value.size();
    if (length > (std::size_t)maximum_length) {
        length = (std::size_t)maximum_length;
        while (length > 0 && ((unsigned char)value[length] & 0xC0) == 0x80)
            length--;
    }
    char* copy = (char*)obtain_block(maximum_length + 1);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, value.data(), length);
    copy[length] = '\0';
    return copy;
}

// The command goes to the interpreter between one pair of quotes after its
// switches, as cmd /s /c takes it. The command's window, input and output are
// this run's; Ctrl-C reaches the command alone while it runs.
int run_interpreter(const char* path, const char* tail)
{
    std::wstring program = wide_text(path);
    std::wstring line = interpreter_line(program, tail);
    if (line.size() + 1 > SHELL_TAIL_WIDTH)
        return -DOS_BAD_LENGTH;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    set_command_running(true);
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        DWORD error = GetLastError();
        set_command_running(false);
        return -dos_code_of(error);
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    set_command_running(false);
    return 0;
}
