// What the Windows search tells beyond the contract: the directory it listed.
#pragma once

#include <string>

// The directory of the last search as it was listed: its text with the
// separator at its end, or empty for the current directory.
const std::wstring& search_directory();
