// KEYS.COM: puts keystrokes into the BIOS keyboard buffer (INT 16h, 05h) for
// the next program to read. Words: a key name of the table below, #hhhh for a
// scan code and character given in hex, 'text for the characters of text, or
// one character. The buffer is first
// moved to a larger area of the BIOS's own segment, so that a run can be fed
// more keystrokes than the fifteen of the standard buffer.
#include "helper_io.h"
#include "dos_calls.h"
#include "platform/bios.h"
#include "startup_values.h"

enum {
    MAX_KEYS = 63,      // what a 127-byte command tail can name
    BIOS_SEGMENT = 0x40,
    BUFFER_HEAD = 0x1A, // offsets within the BIOS segment of the buffer's words
    BUFFER_TAIL = 0x1C,
    BUFFER_START = 0x80,
    BUFFER_END = 0x82,
    // Linear 500h to 6FFh: below DOS's own tables and left alone by the BIOS.
    LARGE_BUFFER_START = 0x100,
    LARGE_BUFFER_END = 0x300,
};

struct NamedKey {
    const char* name;
    unsigned short scan_and_character;
};

static const NamedKey named_keys[] = {
    { "ENTER", 0x1C0D },
    { "ESC", 0x011B },
    { "UP", 0x4800 },
    { "DOWN", 0x5000 },
    { "LEFT", 0x4B00 },
    { "RIGHT", 0x4D00 },
    { "HOME", 0x4700 },
    { "END", 0x4F00 },
    { "PGUP", 0x4900 },
    { "PGDN", 0x5100 },
    { "F1", 0x3B00 },
    { "F10", 0x4400 },
    { "SPACE", 0x3920 },
    { "TAB", 0x0F09 },
    { "BKSP", 0x0E08 },
};

static int same_text(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        a++;
        b++;
    }
    return *a == *b;
}

static int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

static unsigned short key_code(const char* word)
{
    if (word[0] == '#' && word[1] != '\0') {
        unsigned short code = 0;
        for (const char* p = word + 1; *p != '\0'; p++)
            code = (unsigned short)(code * 16 + hex_digit(*p));
        return code;
    }
    for (const NamedKey& key : named_keys)
        if (same_text(word, key.name))
            return key.scan_and_character;
    return (unsigned char)word[0];
}

static unsigned short read_bios_word(unsigned short offset)
{
    unsigned short value = 0;
    FarPointer source = { offset, BIOS_SEGMENT };
    FarPointer destination;
    make_far_pointer(&value, &destination);
    far_copy(&source, &destination, 2);
    return value;
}

static void write_bios_word(unsigned short offset, unsigned short value)
{
    FarPointer source;
    make_far_pointer(&value, &source);
    FarPointer destination = { offset, BIOS_SEGMENT };
    far_copy(&source, &destination, 2);
}

// Moves an empty standard buffer to the large area; keys still waiting in it
// are dropped, as the next program would not have read them in order anyway.
static void enlarge_buffer(void)
{
    if (read_bios_word(BUFFER_START) == LARGE_BUFFER_START)
        return;
    write_bios_word(BUFFER_START, LARGE_BUFFER_START);
    write_bios_word(BUFFER_END, LARGE_BUFFER_END);
    write_bios_word(BUFFER_HEAD, LARGE_BUFFER_START);
    write_bios_word(BUFFER_TAIL, LARGE_BUFFER_START);
}

// 0, or 1 when the buffer is full.
static int stuff_key(unsigned short scan_and_character)
{
    unsigned short ax = 0x0500, bx = 0, cx = scan_and_character, dx = 0, flags = 0;
    call_bios(0x16, &ax, &bx, &cx, &dx, &flags);
    return (ax & 0xFF) != 0;
}

int program_entry(void)
{
    char tail[128];
    read_command_tail(tail, sizeof tail);
    char* words[MAX_KEYS];
    int count = split_blanks(tail, words, MAX_KEYS);
    enlarge_buffer();
    for (int i = 0; i < count; i++) {
        if (words[i][0] == '\'' && words[i][1] != '\0') {
            for (const char* p = words[i] + 1; *p != '\0'; p++)
                if (stuff_key((unsigned char)*p) != 0)
                    return 1;
        } else if (stuff_key(key_code(words[i])) != 0) {
            return 1;
        }
    }
    return 0;
}
