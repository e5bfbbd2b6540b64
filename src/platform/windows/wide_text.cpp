// Text between the program's UTF-8 and Windows' UTF-16.
#include "wide_text.h"

#include <windows.h>

std::wstring wide_text(const std::string& text)
{
    // MultiByteToWideChar rejects a length of 0, so empty text is answered first.
    if (text.empty())
        return std::wstring();
    // Without a buffer the call only measures: the two bytes C3 A9 give a length of 1, with no
    // terminator counted.
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide((std::size_t)length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), wide.data(), length);
    return wide;
}

// With WC_ERR_INVALID_CHARS an unpaired surrogate makes the measuring call return 0, so the
// function fails before it touches out; with flags 0 it becomes U+FFFD.
static bool convert(const std::wstring& text, DWORD flags, std::string* out)
{
    if (text.empty()) {
        out->clear();
        return true;
    }
    int length = WideCharToMultiByte(CP_UTF8, flags, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    std::string bytes((std::size_t)length, '\0');
    WideCharToMultiByte(CP_UTF8, flags, text.data(), (int)text.size(), bytes.data(), length, nullptr, nullptr);
    *out = bytes;
    return true;
}

bool utf8_text(const std::wstring& text, std::string* out)
{
    return convert(text, WC_ERR_INVALID_CHARS, out);
}

std::string shown_utf8_text(const std::wstring& text)
{
    std::string bytes;
    convert(text, 0, &bytes);
    return bytes;
}
