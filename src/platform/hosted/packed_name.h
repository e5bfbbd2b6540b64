// DOS names packed into 64 bits: an 8.3 name as 11 base-53 digits (8 name
// places, then 3 extension places; digit 0 is the blank fill), so that the
// sets and tables of a directory's names are sets of integers.
#pragma once

#include <cstddef>
#include <cstdint>

// The places of a DOS name, named once.
enum {
    DOS_BASE_WIDTH = 8,                                     // before the '.'
    DOS_EXTENSION_WIDTH = 3,
    DOS_FIELDS_WIDTH = DOS_BASE_WIDTH + DOS_EXTENSION_WIDTH,
    SHORT_NAME_WIDTH = DOS_FIELDS_WIDTH + 2,                // "NAME.EXT" and its terminator
};

// Every value is below 53^11, which needs all 64 bits. 0 stands for no name:
// every real name has at least one character.
using PackedName = std::uint64_t;

// How many values the extension places alone take: a packed name modulo this
// is its extension.
const std::size_t PACKED_EXTENSIONS = 53 * 53 * 53;

// Every character DOS allows in a short name, after the blank fill: the digits' characters.
inline constexpr char dos_digit_chars[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'()-@^_`{}~";
inline constexpr unsigned DOS_DIGIT_RADIX = sizeof dos_digit_chars - 1;

// The digits of two characters that an alias is made of.
inline constexpr unsigned UNDERSCORE_DIGIT = 48;
inline constexpr unsigned TILDE_DIGIT = 52;
static_assert(dos_digit_chars[UNDERSCORE_DIGIT] == '_' && dos_digit_chars[TILDE_DIGIT] == '~', "the alias's digits");

struct DosDigitTable {
    unsigned char digit[256];
};

constexpr DosDigitTable make_dos_digit_table()
{
    DosDigitTable table = {};
    for (unsigned i = 1; i < DOS_DIGIT_RADIX; i++)
        table.digit[(unsigned char)dos_digit_chars[i]] = (unsigned char)i;
    for (unsigned c = 'a'; c <= 'z'; c++)
        table.digit[c] = table.digit[c - 'a' + 'A'];
    return table;
}

inline constexpr DosDigitTable dos_digit_table = make_dos_digit_table();

// The digit of a host byte, upper-cased; 0 when DOS refuses it in a short name.
inline unsigned dos_digit(unsigned char c)
{
    return dos_digit_table.digit[c];
}

// Packs up to DOS_BASE_WIDTH name digits and up to DOS_EXTENSION_WIDTH
// extension digits, each part blank-filled.
inline PackedName pack_places(const unsigned char* base, int base_length, const unsigned char* extension,
                              int extension_length)
{
    PackedName packed = 0;
    for (int i = 0; i < DOS_FIELDS_WIDTH; i++) {
        unsigned d = 0;
        if (i < DOS_BASE_WIDTH && i < base_length)
            d = base[i];
        else if (i >= DOS_BASE_WIDTH && i - DOS_BASE_WIDTH < extension_length)
            d = extension[i - DOS_BASE_WIDTH];
        packed = packed * DOS_DIGIT_RADIX + d;
    }
    return packed;
}

// The digits of all places, 0 for the blank fill, and back.
inline void unpack_digits(PackedName name, unsigned char digits[DOS_FIELDS_WIDTH])
{
    for (int i = DOS_FIELDS_WIDTH - 1; i >= 0; i--) {
        digits[i] = (unsigned char)(name % DOS_DIGIT_RADIX);
        name /= DOS_DIGIT_RADIX;
    }
}

inline PackedName pack_digits(const unsigned char digits[DOS_FIELDS_WIDTH])
{
    PackedName packed = 0;
    for (int i = 0; i < DOS_FIELDS_WIDTH; i++)
        packed = packed * DOS_DIGIT_RADIX + digits[i];
    return packed;
}

// The upper-cased host name when that is a valid DOS 8.3 name (1 to 8
// characters, optionally '.' and 1 to 3 more, each a letter, a digit or one of
// ! # $ % & ' ( ) - @ ^ _ ` { } ~), else 0.
PackedName plain_short_name(const char* host_name);

// Writes the name as DOS shows it ("NAME.EXT", no '.' without an extension).
void unpack_short_name(PackedName name, char out[SHORT_NAME_WIDTH]);

// Writes the 8 name and 3 extension places, blank-filled, for matching.
void unpack_short_fields(PackedName name, char fields[DOS_FIELDS_WIDTH]);
