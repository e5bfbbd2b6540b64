// The console writer of a long-name host (platform/console.h): every text made safe for the screen on its way.
#include "platform/console.h"

#include "console_text.h"
#include "host.h"
#include "text_screen.h"

#include <new>
#include <string>

// Messages carry names, argument words and environment values, whose control
// bytes must not reach the screen; only what the program draws where it
// placed the cursor (the select indicators) has glyphs of its own.
static Glyphs glyphs_for_text()
{
    if (!text_is_painted())
        return Glyphs::escaped;
    return locale_is_utf8() ? Glyphs::unicode : Glyphs::ascii;
}

// Line feeds stay bare: the host's own output processing returns the carriage.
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
        write_error_text(shown.data(), (int)shown.size());
    } catch (const std::bad_alloc&) {
        for (int i = 0; i < length; i++) {
            unsigned char c = (unsigned char)text[i];
            char shown = (c >= 0x20 && c < 0x7F) || (c == '\n' && i == length - 1) ? (char)c : '?';
            write_error_text(&shown, 1);
        }
    }
}
