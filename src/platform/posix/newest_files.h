// The search for a caller that keeps only the newest few files: each listing
// batch keeps, beside its names, only the candidates that can still be among
// the newest, and only the files that can enter the list get their DOS names
// and their local times.
#pragma once

#include "platform/dir_entry.h"

#include "listed_names.h"

#include <cstddef>
#include <vector>

// Whether a search by these rules can be cut to its newest files: normal
// files, by a pattern that matches host names and has no '~'. A pattern with
// '~' is meant for aliases, which only the names of the whole directory give
// (those go the full way); any other finds almost every file by its host name.
bool newest_search_fits(const SearchRules& rules);

// What newest_entries comes to besides 0 and the DOS error codes.
enum { NEWEST_UNDECIDED = -1 };

// Lists the directory open as directory_fd and fills *chosen with the files
// the list of the count newest takes (the scan's rules, in dir_entry.h),
// newest first: those it would leave out for being the run's command file
// or hidden or system by their stored DOS attribute are left out here. 0;
// DOS_PATH_NOT_FOUND when the listing cannot be read; NEWEST_UNDECIDED when
// these few files cannot show the list to be exact (the newest are left out
// for more than the few kept beside them, say), and the full search must run.
// std::bad_alloc when memory runs short, on any thread.
int newest_entries(int directory_fd, const SearchRules& rules, std::size_t count, std::vector<DirEntry>* chosen);
