// The console writer: standard output, unbuffered, code page 437 glyphs in the locale's character set.
#include "platform/console.h"
#include "console_output.h"
#include "terminal_bios.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

struct Glyph {
    unsigned char code;  // code page 437
    const char* utf8;
    const char* ascii;
};

// The select indicators' full blocks and triangles.
static const Glyph glyphs[] = {
    {0xDB, "\u2588", "#"},
    {0x10, "\u25BA", ">"},
    {0x11, "\u25C4", "<"},
};

static bool locale_is_utf8()
{
    static int utf8 = -1;
    if (utf8 < 0) {
        setlocale(LC_CTYPE, "");
        const char* set = nl_langinfo(CODESET);
        utf8 = strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "UTF8") == 0;
    }
    return utf8 != 0;
}

static bool is_continuation_byte(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The glyph of text[at], or null when the byte stands for itself. DBh
// followed by a continuation byte is the start of a UTF-8 host name.
static const Glyph* glyph_at(const char* text, int at, int length)
{
    unsigned char byte = (unsigned char)text[at];
    if (byte == 0xDB && at + 1 < length && is_continuation_byte((unsigned char)text[at + 1]))
        return nullptr;
    for (const Glyph& glyph : glyphs)
        if (glyph.code == byte)
            return &glyph;
    return nullptr;
}

void write_output(const char* bytes, int length)
{
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, bytes, (size_t)length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        length -= (int)written;
    }
}

void write_screen_bytes(const char* text, int length)
{
    enum { CHUNK = 256, LONGEST_GLYPH = 4 };
    char out[CHUNK];
    int used = 0;
    for (int at = 0; at < length; at++) {
        if (used > CHUNK - LONGEST_GLYPH) {
            write_output(out, used);
            used = 0;
        }
        const Glyph* glyph = glyph_at(text, at, length);
        if (glyph == nullptr) {
            out[used++] = text[at];
            continue;
        }
        const char* shown = locale_is_utf8() ? glyph->utf8 : glyph->ascii;
        size_t shown_length = strlen(shown);
        memcpy(out + used, shown, shown_length);
        used += (int)shown_length;
    }
    write_output(out, used);
}

// Line feeds stay bare: a terminal's own output processing returns the carriage.
void console_write(const char* text, int length)
{
    if (length <= 0 || !follow_console_text(text, length))
        return;
    write_screen_bytes(text, length);
}
