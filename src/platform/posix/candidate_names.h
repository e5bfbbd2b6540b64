// The candidates' DOS names: the names that decide them put in byte order
// (the stand-in for directory order), given their DOS names, and matched
// against the pattern.
#pragma once

#include "dos_pattern.h"
#include "name_blocks.h"

#include <vector>

// The names whose DOS names decide the candidates', in byte order: every
// name when every name can match; otherwise the candidates and every name of
// an extension that a candidate's DOS name has, for only those compete for
// its alias. The blocks' records are used up.
std::vector<NameRecord> deciding_names_in_order(NameBlocks* blocks, const DosPattern& pattern);

// Gives each record its DOS name, in its key.
void name_in_order(std::vector<NameRecord>* records, const NameBlocks& blocks);

// Keeps the candidates, in order, with their DOS names where those or their
// host names match, and 0 elsewhere.
void keep_matches(std::vector<NameRecord>* records, const NameBlocks& blocks, const DosPattern& pattern);
