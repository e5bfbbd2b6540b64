// Terminal bytes decoded into PC keys.
#include "key_decoder.h"

#include "host.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

using namespace std::string_view_literals;

enum {
    // A terminal sends a sequence in one write, but over ssh its bytes may
    // come apart by more than 50 ms; a person pressing ESC waits this long.
    ESCAPE_WAIT_MS = 100,
    LONGEST_ESCAPE_WAIT_MS = 10000,
    // Longer than any key's sequence or mouse report; a longer one is read
    // whole all the same.
    SEQUENCE_WIDTH = 24,
    ESC = 0x1B,
};

struct CharacterKey {
    unsigned char scan;
    std::string_view characters;  // plain, shifted, with Ctrl
};

// The US keyboard's keys and the characters they give. A terminal's Backspace
// sends DEL, and a pipe ends its lines with LF: both are read as those keys.
static const CharacterKey character_keys[] = {
    {0x01, "\033"sv},
    {0x02, "1!"sv}, {0x03, "2@\0"sv}, {0x04, "3#"sv}, {0x05, "4$"sv}, {0x06, "5%"sv},
    {0x07, "6^\x1E"sv}, {0x08, "7&"sv}, {0x09, "8*"sv}, {0x0A, "9("sv}, {0x0B, "0)"sv},
    {0x0C, "-_\x1F"sv}, {0x0D, "=+"sv}, {0x0E, "\b\x7F"sv}, {0x0F, "\t"sv},
    {0x10, "qQ\x11"sv}, {0x11, "wW\x17"sv}, {0x12, "eE\x05"sv}, {0x13, "rR\x12"sv},
    {0x14, "tT\x14"sv}, {0x15, "yY\x19"sv}, {0x16, "uU\x15"sv}, {0x17, "iI"sv},
    {0x18, "oO\x0F"sv}, {0x19, "pP\x10"sv}, {0x1A, "[{"sv}, {0x1B, "]}\x1D"sv},
    {0x1C, "\r\n"sv},
    {0x1E, "aA\x01"sv}, {0x1F, "sS\x13"sv}, {0x20, "dD\x04"sv}, {0x21, "fF\x06"sv},
    {0x22, "gG\x07"sv}, {0x23, "hH"sv}, {0x24, "jJ"sv}, {0x25, "kK\x0B"sv},
    {0x26, "lL\x0C"sv}, {0x27, ";:"sv}, {0x28, "'\""sv}, {0x29, "`~"sv},
    {0x2B, "\\|\x1C"sv}, {0x2C, "zZ\x1A"sv}, {0x2D, "xX\x18"sv}, {0x2E, "cC\x03"sv},
    {0x2F, "vV\x16"sv}, {0x30, "bB\x02"sv}, {0x31, "nN\x0E"sv}, {0x32, "mM"sv},
    {0x33, ",<"sv}, {0x34, ".>"sv}, {0x35, "/?"sv}, {0x39, " "sv},
};

struct SequenceKey {
    std::string_view sequence;
    unsigned short word;
};

// The cursor and editing keys as xterm, the VT220, rxvt and the Linux console
// send them; keypad Enter in application mode too.
static const SequenceKey sequence_keys[] = {
    {"\033[A"sv, 0x4800}, {"\033OA"sv, 0x4800},
    {"\033[B"sv, 0x5000}, {"\033OB"sv, 0x5000},
    {"\033[D"sv, 0x4B00}, {"\033OD"sv, 0x4B00},
    {"\033[C"sv, 0x4D00}, {"\033OC"sv, 0x4D00},
    {"\033[H"sv, 0x4700}, {"\033OH"sv, 0x4700}, {"\033[1~"sv, 0x4700}, {"\033[7~"sv, 0x4700},
    {"\033[F"sv, 0x4F00}, {"\033OF"sv, 0x4F00}, {"\033[4~"sv, 0x4F00}, {"\033[8~"sv, 0x4F00},
    {"\033[5~"sv, 0x4900}, {"\033[6~"sv, 0x5100},
    {"\033[2~"sv, 0x5200}, {"\033[3~"sv, 0x5300},
    {"\033OP"sv, 0x3B00}, {"\033[11~"sv, 0x3B00}, {"\033[[A"sv, 0x3B00},
    {"\033OQ"sv, 0x3C00}, {"\033[12~"sv, 0x3C00}, {"\033[[B"sv, 0x3C00},
    {"\033OR"sv, 0x3D00}, {"\033[13~"sv, 0x3D00}, {"\033[[C"sv, 0x3D00},
    {"\033OS"sv, 0x3E00}, {"\033[14~"sv, 0x3E00}, {"\033[[D"sv, 0x3E00},
    {"\033[15~"sv, 0x3F00}, {"\033[[E"sv, 0x3F00},
    {"\033[17~"sv, 0x4000}, {"\033[18~"sv, 0x4100}, {"\033[19~"sv, 0x4200},
    {"\033[20~"sv, 0x4300}, {"\033[21~"sv, 0x4400},
    {"\033[23~"sv, 0x8500}, {"\033[24~"sv, 0x8600},
    {"\033OM"sv, ENTER_KEY_WORD},
};

// A value that is not a number of milliseconds keeps the default.
int escape_wait_ms()
{
    const char* text = environment_text("ESCDELAY");
    if (text == nullptr || *text == '\0')
        return ESCAPE_WAIT_MS;
    char* end = nullptr;
    errno = 0;
    long value = strtol(text, &end, 10);
    if (*end != '\0' || errno != 0 || value < 0 || value > LONGEST_ESCAPE_WAIT_MS)
        return ESCAPE_WAIT_MS;
    return (int)value;
}

// A character with its key's scan code; Ctrl-@, character 0, thus reads as
// an extended key, as on a PC. A byte of no key gets scan code 0, as the PC
// gives a character typed with Alt and the keypad's digits.
static unsigned short character_word(int byte)
{
    for (const CharacterKey& key : character_keys) {
        if (key.characters.find((char)byte) == std::string_view::npos)
            continue;
        if (byte == '\n')
            return ENTER_KEY_WORD;
        if (byte == 0x7F)
            byte = '\b';
        return (unsigned short)(key.scan << 8 | byte);
    }
    return (unsigned short)byte;
}

static unsigned short sequence_word(std::string_view sequence)
{
    for (const SequenceKey& key : sequence_keys)
        if (key.sequence == sequence)
            return key.word;
    return UNUSED_KEY_WORD;
}

// A mouse report's button code: the button in the low two bits (3 is the
// X10 form's release), the modifier keys, motion (20h) with a button held,
// and the wheel.
enum {
    MOUSE_FIRST_BUTTON = 0,
    MOUSE_MODIFIER_BITS = 0x1C,
    MOUSE_WHEEL = 0x40,
    MOUSE_WHEEL_UP = MOUSE_WHEEL,
    MOUSE_WHEEL_DOWN = MOUSE_WHEEL + 1,
    X10_OFFSET = 32,          // added to each byte of the X10 form
    LARGEST_MOUSE_NUMBER = 9999,
};

// What a press (not a release) with the button code does, at the 1-based
// column and row: the wheel moves as the arrows do, the first button presses
// on a cell, the rest is no key. Modifier keys do not change the meaning.
static unsigned short mouse_word(int button, int column, int row, MouseCell* press)
{
    button &= ~MOUSE_MODIFIER_BITS;
    if (button == MOUSE_WHEEL_UP)
        return 0x4800;
    if (button == MOUSE_WHEEL_DOWN)
        return 0x5000;
    if (button != MOUSE_FIRST_BUTTON || column < 1 || row < 1)
        return UNUSED_KEY_WORD;
    if (press != nullptr)
        *press = MouseCell{row - 1, column - 1};
    return MOUSE_PRESS_WORD;
}

// Takes the decimal number at the start of text off it; false where there is none.
static bool take_number(std::string_view* text, int* value)
{
    std::size_t at = 0;
    *value = 0;
    while (at < text->size() && (*text)[at] >= '0' && (*text)[at] <= '9') {
        *value = *value * 10 + ((*text)[at] - '0');
        if (*value > LARGEST_MOUSE_NUMBER)
            return false;
        at++;
    }
    text->remove_prefix(at);
    return at > 0;
}

// "ESC [ < button ; column ; row M", or m at the end for a release.
static unsigned short sgr_mouse_word(std::string_view sequence, MouseCell* press)
{
    if (sequence.back() != 'M')
        return UNUSED_KEY_WORD;
    std::string_view fields = sequence.substr(3, sequence.size() - 4);
    int values[3];
    for (int k = 0; k < 3; k++) {
        if (k > 0 && (fields.empty() || fields[0] != ';'))
            return UNUSED_KEY_WORD;
        if (k > 0)
            fields.remove_prefix(1);
        if (!take_number(&fields, &values[k]))
            return UNUSED_KEY_WORD;
    }
    if (!fields.empty())
        return UNUSED_KEY_WORD;
    return mouse_word(values[0], values[1], values[2], press);
}

// "ESC [ M" and three bytes, each 32 past the button, the column and the row.
static unsigned short x10_mouse_word(ByteSource& source, int wait_ms, MouseCell* press)
{
    int report[3];
    for (int& byte : report) {
        byte = source.next_byte(wait_ms);
        if (byte < X10_OFFSET)
            return UNUSED_KEY_WORD;
        byte -= X10_OFFSET;
    }
    return mouse_word(report[0], report[1], report[2], press);
}

static bool is_final_byte(int byte)
{
    return byte >= 0x40 && byte <= 0x7E;
}

// Reads the rest of a control sequence after ESC [ up to its final byte,
// which the Linux console's function keys ("ESC [ [ A") put one byte later.
// False when the bytes stopped first.
static bool read_control_sequence(ByteSource& source, int wait_ms, char* sequence, int* length)
{
    for (;;) {
        int byte = source.next_byte(wait_ms);
        if (byte < 0)
            return false;
        if (*length < SEQUENCE_WIDTH)
            sequence[(*length)++] = (char)byte;
        bool opening_bracket = byte == '[' && *length == 3;
        if (is_final_byte(byte) && !opening_bracket)
            return true;
        if (byte < 0x20 || byte > 0x7E)
            return false;  // not a sequence after all: taken whole as an unknown one
    }
}

unsigned short decode_key(ByteSource& source, MouseCell* press)
{
    int byte = source.next_byte(-1);
    if (byte == END_OF_BYTES)
        return ESC_KEY_WORD;
    if (byte == WOKEN)
        return SCREEN_RESIZED_WORD;
    if (byte != ESC)
        return character_word(byte);

    int wait_ms = escape_wait_ms();
    int next = source.next_byte(wait_ms);
    if (next < 0 || next == ESC)
        return ESC_KEY_WORD;
    char sequence[SEQUENCE_WIDTH] = {ESC, (char)next};
    int length = 2;
    if (next == '[') {
        if (!read_control_sequence(source, wait_ms, sequence, &length))
            return UNUSED_KEY_WORD;
        std::string_view read(sequence, (size_t)length);
        if (read == "\033[M"sv)
            return x10_mouse_word(source, wait_ms, press);
        if (read.substr(0, 3) == "\033[<"sv)
            return sgr_mouse_word(read, press);
    } else if (next == 'O') {
        int final = source.next_byte(wait_ms);
        if (final < 0)
            return UNUSED_KEY_WORD;  // Alt-O
        sequence[length++] = (char)final;
    } else {
        return UNUSED_KEY_WORD;  // the key with Alt
    }
    return sequence_word(std::string_view(sequence, (size_t)length));
}
