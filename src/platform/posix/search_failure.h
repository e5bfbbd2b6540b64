// Why the last search found nothing it could open, in the host's own terms.
#pragma once

// The search's start: nothing has failed yet.
void forget_search_failure();

// The host's error number for what the search could not open or find; 0
// leaves the search without words of the host's.
void note_search_failure(int error_number);
