// Which names the user sees and matches: the host's, or with RECDIR_NAMES=8.3 the DOS names alone.
#pragma once

// True when RECDIR_NAMES is "8.3": the list shows the DOS names and aliases,
// and only they are matched, as a DOS program sees the directory.
bool dos_names_only();
