// Standard output beneath the console: to a console in UTF-16, elsewhere as the UTF-8 bytes.
#include "standard_output.h"

#include "text_screen.h"

#include "wide_text.h"

#include <string>
#include <windows.h>

namespace {

// WriteConsoleW took at most 64 KiB at once on older Windows.
const std::size_t console_chunk = 8192;

// Only write_output sets this, and only while it is 0, so later failures never replace the first.
DWORD first_error = 0;

HANDLE standard_output()
{
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A chunk never ends between the two halves of a surrogate pair.
DWORD write_console(HANDLE handle, const std::wstring& text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = text.size() - at < console_chunk ? text.size() - at : console_chunk;
        // A full chunk of 8192 units ending in a high surrogate shrinks to 8191, and the pair
        // opens the next chunk. At the text's very end no partner can follow, so nothing is held
        // back.
        if (at + length < text.size() && IS_HIGH_SURROGATE(text[at + length - 1]))
            length--;
        DWORD written = 0;
        if (!WriteConsoleW(handle, text.data() + at, (DWORD)length, &written, nullptr))
            return GetLastError();
        // A success that took nothing would repeat this loop forever, so it counts as a fault.
        if (written == 0)
            return ERROR_WRITE_FAULT;
        at += written;
    }
    return 0;
}

DWORD write_bytes(HANDLE handle, const char* bytes, std::size_t length)
{
    while (length > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes, (DWORD)length, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes += written;
        length -= written;
    }
    return 0;
}

} // namespace

bool output_is_console()
{
    // Asked once, at the first call; the answer then holds for the whole run.
    static const bool console = [] {
        DWORD mode = 0;
        return GetConsoleMode(standard_output(), &mode) != 0;
    }();
    return console;
}

void write_output(const char* bytes, int length)
{
    HANDLE handle = standard_output();
    if (length <= 0 || !usable(handle))
        return;
    // Each call is converted by itself: a UTF-8 character split across two calls shows as U+FFFD
    // on a console, though its bytes join up again in a file.
    DWORD error = output_is_console() ? write_console(handle, wide_text(std::string(bytes, (std::size_t)length)))
                                      : write_bytes(handle, bytes, (std::size_t)length);
    if (error != 0 && first_error == 0)
        first_error = error;
}

unsigned long output_error()
{
    return first_error;
}

// Standard error is tested on its own handle at each call, since either stream may be redirected
// alone. A failure here is dropped and never reaches output_error.
void write_error_text(const char* text, int length)
{
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (length <= 0 || !usable(handle))
        return;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode))
        write_console(handle, wide_text(std::string(text, (std::size_t)length)));
    else
        write_bytes(handle, text, (std::size_t)length);
}
