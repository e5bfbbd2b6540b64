// The candidates' times: their DOS words, the slots they share, and the order
// within each shared slot by the full times, read again.
#pragma once

#include "platform/dir_entry.h"

#include "name_blocks.h"

#include <vector>

// Converts every candidate's time to DOS words, and marks the candidates that
// share their words with another. Beside the naming: it reads only the
// blocks' stat results.
void convert_times(NameBlocks* blocks);

// Whether the record, with its stat result, is an entry to deliver: a file
// whose DOS name or host name matched, or a directory as well when asked for.
inline bool is_deliverable(const NameRecord& record, const FoundFile& found, bool directories)
{
    return found.present && record.key != 0 && ((found.attribute & ATTRIBUTE_DIRECTORY) == 0 || directories);
}

// Orders the candidates to be delivered that share a slot, at their places in
// the delivery, by the full times of their files in the directory open as
// directory_fd; every other candidate stays where it is.
void order_within_slots(std::vector<NameRecord>* delivery, const NameBlocks& blocks, int directory_fd,
                        bool directories);
