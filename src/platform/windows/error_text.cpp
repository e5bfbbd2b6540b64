// Windows' own words for an error code.
#include "error_text.h"

#include "wide_text.h"

#include <windows.h>

// FormatMessageW allocates the text, which is copied and freed before its trailing line end,
// spaces and full stops are trimmed; where nothing is left, the code's number stands in.
std::string error_text(unsigned long error)
{
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                      | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, (wchar_t*)&text, 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    // A failed lookup leaves text null, which LocalFree accepts.
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '
                                || message.back() == L'.'))
        message.pop_back();
    if (message.empty())
        return "error " + std::to_string(error);
    return shown_utf8_text(message);
}
