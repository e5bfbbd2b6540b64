// KEYS.COM: puts keystrokes into the BIOS keyboard buffer (INT 16h, 05h) for
// the next program to read. Words: a key name of the table below, or one character.
#include "helper_io.h"
#include "platform/bios.h"
#include "startup_values.h"

enum { MAX_KEYS = 15 };     // the BIOS buffer holds fifteen keystrokes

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

static unsigned short key_code(const char* word)
{
    for (const NamedKey& key : named_keys)
        if (same_text(word, key.name))
            return key.scan_and_character;
    return (unsigned char)word[0];
}

int program_entry(void)
{
    char tail[128];
    read_command_tail(tail, sizeof tail);
    char* words[MAX_KEYS];
    int count = split_blanks(tail, words, MAX_KEYS);
    for (int i = 0; i < count; i++) {
        unsigned short ax = 0x0500, bx = 0, cx = key_code(words[i]), dx = 0, flags = 0;
        call_bios(0x16, &ax, &bx, &cx, &dx, &flags);
        if ((ax & 0xFF) != 0)
            return 1;   // the buffer is full
    }
    return 0;
}
