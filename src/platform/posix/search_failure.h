// Why the last search found nothing it could open, in the host's own terms.
#pragma once

// The search's start: nothing has failed yet.
void forget_search_failure();

// The host's error number for what the search could not open or find; 0
// leaves the search without words of the host's.
void note_search_failure(int error_number);

// Notes the host's reason when the last part of the pattern, a plain name
// without '*' or '?' that matched nothing, names nothing in the directory
// open as directory_fd either; a pattern that matched nothing is no failure.
void note_missing_name(int directory_fd, const char* name);
