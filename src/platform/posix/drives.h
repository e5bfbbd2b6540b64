// Drive letters over host directories: C is the host root unless RECDIR_DRIVE_C
// names another directory; RECDIR_DRIVE_X maps any letter X. Memory that
// runs short, in a listing or a path as in a string, throws std::bad_alloc.
#pragma once

#include <string>

// The host's current directory; false when it cannot be read.
bool host_current_directory(std::string* directory);

// '\' or '/': either separates the directories of a DOS path on this host.
bool is_path_separator(char c);

// The root in the canonical form getcwd gives, so that the two compare; the
// root as it stands when it cannot be resolved.
std::string canonical_root(const std::string& root);

// The part of directory below root, without its leading '/'; false when
// directory does not lie under root. Both in canonical form.
bool path_below_root(const std::string& root, const std::string& directory, std::string* below);

// drive: 0 = A, 1 = B, ... Writes the host directory of the drive into root;
// false when the letter has no directory.
bool drive_root(int drive, std::string* root);

// The drive whose directory holds the host's current directory (the longest
// match), else C.
int current_drive();

// Turns a DOS directory text (optional "X:", parts separated by '\' or '/',
// possibly empty) into the host directory it names: one that begins with '/'
// is a host path, '\' at the start is the root of the current drive, a
// missing drive means the current drive, "X:" alone that drive's current
// directory, and a part that does not match exactly is taken by its unique
// case-insensitive match.
// 0, or a DOS error code (3 path not found, 15 invalid drive); with 3, errno
// holds the host's reason.
int resolve_directory(const char* dos_directory, std::string* host_directory);
