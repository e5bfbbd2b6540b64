// The DOS names of a whole directory, its extensions named side by side.
#pragma once

#include "short_names.h"

#include <cstddef>

// assign_short_names over a directory's names in byte order. No two
// extensions compete for a name, so the names of each extension are named
// apart, the extensions at once on the usable cores.
void name_directory(PackedName* names, const bool* needs_alias, std::size_t count);
