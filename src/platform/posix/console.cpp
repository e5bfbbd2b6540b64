// The console writer: standard output, unbuffered, every text made safe for the terminal on its way.
#include "platform/console.h"
#include "console_text.h"
#include "display_columns.h"
#include "terminal_screen.h"
#include "write_all.h"

#include <new>
#include <string>
#include <unistd.h>

// Messages carry names, argument words and environment values, whose control
// bytes must not reach the terminal; only what the program draws where it
// placed the cursor (the select indicators) has glyphs of its own.
static Glyphs glyphs_for_text()
{
    if (!text_is_painted())
        return Glyphs::escaped;
    return locale_is_utf8() ? Glyphs::unicode : Glyphs::ascii;
}

// Line feeds stay bare: a terminal's own output processing returns the carriage.
void console_write(const char* text, int length)
{
    if (length <= 0)
        return;
    std::string shown = console_display_text(text, (std::size_t)length, glyphs_for_text());
    write_screen_text(shown.data(), (int)shown.size());
}

// Its control bytes are shown as in any message; with no memory left for
// that, each byte outside printable ASCII is shown as '?'.
void console_error_write(const char* text, int length)
{
    if (length <= 0)
        return;
    try {
        std::string shown = console_display_text(text, (std::size_t)length, Glyphs::escaped);
        write_all(STDERR_FILENO, shown.data(), shown.size());
    } catch (const std::bad_alloc&) {
        for (int i = 0; i < length; i++) {
            unsigned char c = (unsigned char)text[i];
            char shown = (c >= 0x20 && c < 0x7F) || (c == '\n' && i == length - 1) ? (char)c : '?';
            write_all(STDERR_FILENO, &shown, 1);
        }
    }
}
