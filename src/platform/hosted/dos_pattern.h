// A search pattern as DOS matches it: its directory parted from its last
// part, whose 8 + 3 places, each a character or '?', match DOS names, with a
// test on a host name before its DOS name is known.
#pragma once

#include "short_names.h"

#include <string>

struct DosPattern {
    char fields[DOS_FIELDS_WIDTH];     // upper case, blank-filled, '?' for any
    bool matches_all;                  // every place is '?'
    // The pattern's parts for a host name, parted at the pattern's last '.',
    // letters in lower case; empty when only the DOS names are matched.
    std::string host_base;
    std::string host_extension;
    bool host_names = false;
};

// Splits a search pattern into its directory text (a drive, the directories
// and their separators, '\\' or '/', kept as typed; or empty) and its last
// part.
void split_search_pattern(const char* pattern, std::string* directory, const char** last_part);

// The places of a pattern's last part: cut to their widths, blank-filled, a
// '*' turned into '?' up to the end of its field.
void make_dos_pattern(const char* last_part, DosPattern* pattern);

bool pattern_matches(const DosPattern& pattern, PackedName name);

// Whether the pattern matches a host name as DOS matches a name's places, at
// the name's own length: the part before its last '.' against the pattern's
// base, the part after it against its extension, ASCII letters without regard
// to case; '?' takes one character or none at a part's end, '*' the rest of it.
bool host_name_matches(const DosPattern& pattern, const char* host_name);

// false only when no DOS name the host name can get matches: neither its
// plain name nor any alias of its family, whatever the alias's number.
bool pattern_may_match(const DosPattern& pattern, const NameKey& key);

// The same for a host name, whose key is made only where the pattern's
// leading letters can match the first places of a DOS name of it: most
// names of a narrow pattern's directory fail there.
bool dos_name_may_match(const DosPattern& pattern, const char* host_name);
