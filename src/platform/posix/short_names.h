// DOS short names for host names: the plain 8.3 form, aliases as long-name FAT
// volumes make them, and a 64-bit packed form for fast sets of names.
#pragma once

#include <cstddef>
#include <cstdint>

// An 8.3 name as 11 base-53 digits (8 name places, then 3 extension places;
// digit 0 is the blank fill), so sets of names are sets of integers. Every
// value is below 53^11, which needs all 64 bits. 0 stands for no name: every
// real name has at least one character.
using PackedName = std::uint64_t;

enum { SHORT_NAME_WIDTH = 13 };

// The upper-cased host name when that is a valid DOS 8.3 name (1 to 8
// characters, optionally '.' and 1 to 3 more, each a letter, a digit or one of
// ! # $ % & ' ( ) - @ ^ _ ` { } ~), else 0.
PackedName plain_short_name(const char* host_name);

// Writes the name as DOS shows it ("NAME.EXT", no '.' without an extension).
void unpack_short_name(PackedName name, char out[SHORT_NAME_WIDTH]);

// Writes the 8 name and 3 extension places, blank-filled, for matching.
void unpack_short_fields(PackedName name, char fields[11]);

// What assign_short_names needs of one host name: its plain name, or, for a
// name that needs an alias, the key of its alias family (the alias's base
// before "~N" and its extension, packed as a name).
struct NameKey {
    PackedName packed;
    bool needs_alias;
};

NameKey plain_name_or_family(const char* host_name);

// Gives each name of one directory its DOS name: keys[i] is plain_name_or_family
// of the i-th host name in byte order, and out[i] receives its DOS name. A
// valid 8.3 name is kept, unless an earlier name has the same; every other
// name gets the alias with the first number that no real name and no earlier
// alias uses. 0 means no alias was left.
void assign_short_names(const NameKey* keys, std::size_t count, PackedName* out);

// The same from the host names, given in byte order.
void assign_short_names(const char* const* host_names, std::size_t count, PackedName* out);
