// The last part of a search pattern as DOS matches it: 8 + 3 places, each a
// character or '?', against DOS names, and a test on a host name before its
// DOS name is known.
#pragma once

#include "short_names.h"

struct DosPattern {
    char fields[DOS_FIELDS_WIDTH];     // upper case, blank-filled, '?' for any
    bool matches_all;                  // every place is '?'
};

// The places of a pattern's last part: cut to their widths, blank-filled, a
// '*' turned into '?' up to the end of its field.
void make_dos_pattern(const char* last_part, DosPattern* pattern);

bool pattern_matches(const DosPattern& pattern, PackedName name);

// false only when no DOS name the host name can get matches: neither its
// plain name nor any alias of its family, whatever the alias's number.
bool pattern_may_match(const DosPattern& pattern, const NameKey& key);
