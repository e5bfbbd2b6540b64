// DOS short names for host names: the plain 8.3 form, and the aliases that
// long-name FAT volumes make for every other name.
#pragma once

#include "packed_name.h"

#include <cstddef>
#include <cstdint>

enum {
    ALIAS_STEM_WIDTH = 6,                                   // of the host name before "~N"
    ALIAS_NUMBER_DIGITS = DOS_BASE_WIDTH - 1,               // the most "~N" leaves for N
};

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

// The family's alias with the number (from 1); 0 when "~N" alone passes the
// name's places.
PackedName alias_of(PackedName family, unsigned number);

// Gives each name of one directory its DOS name, in place: names[i] comes in
// as plain_name_or_family of the i-th host name in byte order (kinds[i]
// its kind) and leaves as its DOS name. A valid 8.3 name is kept, unless an
// earlier name has the same; every other name gets the alias with the first
// number that no real name and no earlier alias uses. 0 means no alias was
// left. A subset of a directory's names gets the names the whole directory
// would give it as long as it holds every name of each extension it holds.
void assign_short_names(PackedName* names, const NameKind* kinds, std::size_t count);

// The names of one naming where they lie in a table of records: the i-th of
// count is the PackedName at first_key + indexes[i] * record_size bytes, its
// kind kinds[indexes[i]]. Naming them where they are saves a copy of each
// extension's names.
struct RecordNames {
    unsigned char* first_key;
    std::size_t record_size;
    const std::uint32_t* indexes;
    const NameKind* kinds;
    std::size_t count;
};

void assign_short_names(const RecordNames& names);

// The same from the host names, given in byte order.
void assign_short_names(const char* const* host_names, std::size_t count, PackedName* out);
