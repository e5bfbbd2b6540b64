// Why the last search found nothing it could open, in Windows' own words.
#pragma once

#include <string>

// The search's start: nothing has failed yet.
void forget_search_failure();

// The Windows error of what the search could not list; 0 leaves the search
// without words of the host's.
void note_search_failure(unsigned long error);

// Notes Windows' reason when name, the last part of the pattern, is a plain
// name without '*' or '?' that matched nothing and names nothing in the
// directory either (its text with the separator at its end, or empty); a
// pattern that matched nothing is no failure.
void note_missing_name(const std::wstring& directory, const char* name);
