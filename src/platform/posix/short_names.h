// DOS short names for host names: the plain 8.3 form, aliases as long-name FAT
// volumes make them, and a 64-bit packed form for fast sets of names.
#pragma once

#include <cstddef>
#include <cstdint>

// The places of a DOS name, named once.
enum {
    DOS_BASE_WIDTH = 8,                                     // before the '.'
    DOS_EXTENSION_WIDTH = 3,
    DOS_FIELDS_WIDTH = DOS_BASE_WIDTH + DOS_EXTENSION_WIDTH,
    ALIAS_STEM_WIDTH = 6,                                   // of the host name before "~N"
    ALIAS_NUMBER_DIGITS = DOS_BASE_WIDTH - 1,               // the most "~N" leaves for N
    SHORT_NAME_WIDTH = DOS_FIELDS_WIDTH + 2,                // "NAME.EXT" and its terminator
};

// An 8.3 name as 11 base-53 digits (8 name places, then 3 extension places;
// digit 0 is the blank fill), so sets of names are sets of integers. Every
// value is below 53^11, which needs all 64 bits. 0 stands for no name: every
// real name has at least one character.
using PackedName = std::uint64_t;

// How many values the extension places alone take (see extension_of).
const std::size_t PACKED_EXTENSIONS = 53 * 53 * 53;

// The upper-cased host name when that is a valid DOS 8.3 name (1 to 8
// characters, optionally '.' and 1 to 3 more, each a letter, a digit or one of
// ! # $ % & ' ( ) - @ ^ _ ` { } ~), else 0.
PackedName plain_short_name(const char* host_name);

// Writes the name as DOS shows it ("NAME.EXT", no '.' without an extension).
void unpack_short_name(PackedName name, char out[SHORT_NAME_WIDTH]);

// Writes the 8 name and 3 extension places, blank-filled, for matching.
void unpack_short_fields(PackedName name, char fields[DOS_FIELDS_WIDTH]);

// What naming needs of one host name: its plain name, or, for a name that
// needs an alias, the key of its alias family (the alias's base before "~N"
// and its extension, packed as a name).
struct NameKey {
    PackedName packed;
    bool needs_alias;
    bool folded;                       // a plain name the host spells with a lower-case letter
};

NameKey plain_name_or_family(const char* host_name);

// What naming needs of a name beside its key.
enum NameKind : unsigned char {
    NAME_AS_SPELLED,                   // a plain name spelled as DOS shows it
    NAME_FOLDED,                       // a plain name spelled in another case
    NAME_NEEDS_ALIAS,
};

NameKind kind_of(const NameKey& key);

// The family a valid 8.3 name takes its alias from when an earlier name has
// the same plain form.
PackedName family_of_plain(PackedName plain);

// The extension every DOS name of the host name has, plain or alias, packed as
// the extension places alone: names of different extensions never compete for
// an alias.
PackedName extension_of(const char* host_name);

// The places of the family's aliases whose number has digit_count digits
// (1 to ALIAS_NUMBER_DIGITS), with '#' where a digit of the number stands.
void alias_form(PackedName family, int digit_count, char fields[DOS_FIELDS_WIDTH]);

// Gives each name of one directory its DOS name, in place: names[i] comes in
// as plain_name_or_family of the i-th host name in byte order (kinds[i]
// its kind) and leaves as its DOS name. A valid 8.3 name is kept, unless an
// earlier name has the same; every other name gets the alias with the first
// number that no real name and no earlier alias uses. 0 means no alias was
// left. A subset of a directory's names gets the names the whole directory
// would give it as long as it holds every name of each extension it holds.
void assign_short_names(PackedName* names, const NameKind* kinds, std::size_t count);

// The same for names that lie apart in a larger table: the i-th of count is
// the PackedName at base + order[i] * stride bytes, its kind kinds[order[i]].
// Naming them where they are saves a copy of each extension's names.
struct ScatteredNames {
    unsigned char* base;
    std::size_t stride;
    const std::uint32_t* order;
    const NameKind* kinds;
    std::size_t count;
};

void assign_short_names(const ScatteredNames& names);

// The same from the host names, given in byte order.
void assign_short_names(const char* const* host_names, std::size_t count, PackedName* out);
