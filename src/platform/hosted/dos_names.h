// The DOS names of a whole directory, its extensions named side by side.
#pragma once

#include "name_sort.h"
#include "short_names.h"

#include <vector>

// assign_short_names over a directory's names in byte order, each record's
// key its plain name or family (kinds[i] its kind) and then its DOS
// name. No two extensions compete for a name, so the names of each extension
// are named apart, the extensions at once on the usable cores.
void name_directory(std::vector<NameRecord>* records, const NameKind* kinds);
