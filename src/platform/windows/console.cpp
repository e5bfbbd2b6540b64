// The console writer: every text made safe for the console on its way, the program's own glyphs drawn.
#include "platform/console.h"

#include "console_screen.h"
#include "console_text.h"
#include "standard_output.h"

#include <string>

// Messages carry names, argument words and environment values, whose control
// characters must not reach the console; only what the program draws where it
// placed the cursor (the select indicators) has glyphs of its own, which the
// console shows in Unicode whatever its code page.
static Glyphs glyphs_for_text()
{
    return text_is_painted() ? Glyphs::unicode : Glyphs::escaped;
}

// Line feeds stay bare: the console's processed output returns the carriage.
void console_write(const char* text, int length)
{
    if (length <= 0)
        return;
    std::string shown = console_display_text(text, (std::size_t)length, glyphs_for_text());
    write_screen_text(shown.data(), (int)shown.size());
}

// Its control characters are shown as in any message.
void console_error_write(const char* text, int length)
{
    if (length <= 0)
        return;
    std::string shown = console_display_text(text, (std::size_t)length, Glyphs::escaped);
    write_error_text(shown.data(), (int)shown.size());
}
