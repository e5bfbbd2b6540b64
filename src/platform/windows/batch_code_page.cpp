// The bytes of a batch file's text, in the code page cmd reads it in.
#include "batch_code_page.h"

#include "wide_text.h"

#include <windows.h>

unsigned batch_code_page()
{
    UINT code_page = GetConsoleCP();
    if (code_page == 0)
        code_page = GetConsoleOutputCP();
    return code_page != 0 ? code_page : GetOEMCP();
}

// UTF-8 itself cannot report a character it lacks: it has them all.
bool batch_bytes(const std::string& text, unsigned code_page, std::string* bytes)
{
    if (code_page == CP_UTF8 || text.empty()) {
        *bytes = text;
        return true;
    }
    std::wstring wide = wide_text(text);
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
