// The directory search: DirEntry and the file search that fills it.
#pragma once

#include "dir_entry_record.h"
#include "platform/dos_errors.h"

enum {
    ATTRIBUTE_READ_ONLY = 0x01,
    ATTRIBUTE_HIDDEN = 0x02,
    ATTRIBUTE_SYSTEM = 0x04,
    ATTRIBUTE_VOLUME = 0x08,
    ATTRIBUTE_DIRECTORY = 0x10,
    ATTRIBUTE_ARCHIVE = 0x20,
};

// Starts a new search. 0 and the entry filled with the first match, or a DOS
// error code and the entry unchanged. Attribute 0 finds normal files only.
// DOS_NOT_ENOUGH_MEMORY, from here and from the calls below, means the host
// had not the memory the search needed: its results are not to be trusted.
int find_first(const char* pattern, int attribute, DirEntry* entry);

// Starts a search as find_first does, for a caller that keeps of the files
// it is given only the count newest by their date and time words (of equal
// words the one given first), and leaves out besides only the run's command
// file (is_command_file) and the files that complete_entry finds hidden or
// system. The search may then leave out any file that cannot be among
// those, and give the others in another order, as long as files of equal
// words come in the order find_first gives them: the caller keeps the same
// files either way. Attribute 0 finds normal files only.
int find_first_newest(const char* pattern, int attribute, int count, DirEntry* entry);

// 0 and the entry filled with the next match of the current search, or a
// nonzero code (18 once the matches are used up) and the entry unchanged.
int find_next(DirEntry* entry);

// Completes an entry of the current or last search with what the host keeps
// apart from its directory listing (on some hosts the archive, hidden and
// system bits), so that the search need not read it for every file. For the
// entries that would be kept only, before the next search starts. 0, or
// DOS_NOT_ENOUGH_MEMORY and the entry unchanged.
int complete_entry(DirEntry* entry);

// The entry's name as the host spells it, where the host has one beside the
// DOS name and patterns are to match it too; null where the DOS name is all
// there is to match (always under DOS).
const char* entry_host_name(const DirEntry* entry);

// The host's words for why the last search found nothing: a directory that
// is missing, unreadable or a file, or a plain name that names nothing there.
// Null when the host has none to give (a pattern that matched no file, a
// drive without a directory, and always under DOS).
const char* search_failure_text(void);
