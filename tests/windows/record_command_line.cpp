// A stand-in for the command interpreter: writes the command line it was
// started with, in UTF-8, into the file that RECDIR_TEST_RECORD names.
#include <windows.h>

#include <string>

int wmain(int, wchar_t**)
{
    wchar_t record_path[MAX_PATH];
    if (GetEnvironmentVariableW(L"RECDIR_TEST_RECORD", record_path, MAX_PATH) == 0)
        return 3;
    const wchar_t* line = GetCommandLineW();
    int length = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes((std::size_t)length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back();  // the terminator
    HANDLE file = CreateFileW(record_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 4;
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return whole ? 0 : 5;
}
