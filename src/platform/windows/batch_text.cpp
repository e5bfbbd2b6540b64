// The bytes of a batch file's text, in the code page cmd reads it in.
#include "batch_text.h"

#include "wide_text.h"

#include <windows.h>

unsigned batch_code_page()
{
    UINT code_page = GetConsoleCP();
    if (code_page == 0)
        code_page = GetConsoleOutputCP();
    return code_page != 0 ? code_page : GetOEMCP();
}

static std::string with_crlf(const std::string& text)
{
    std::string lines;
    for (char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return lines;
}

// UTF-8 itself cannot report a character it lacks: it has them all.
bool batch_bytes(const std::string& text, unsigned code_page, std::string* bytes)
{
    std::string lines = with_crlf(text);
    if (code_page == CP_UTF8 || lines.empty()) {
        *bytes = lines;
        return true;
    }
    std::wstring wide = wide_text(lines);
    BOOL defaulted = FALSE;
    int length = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), nullptr, 0,
                                     nullptr, &defaulted);
    if (length <= 0 || defaulted)
        return false;
    std::string converted((std::size_t)length, '\0');
    WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), converted.data(), length,
                        nullptr, &defaulted);
    if (defaulted)
        return false;
    *bytes = converted;
    return true;
}
