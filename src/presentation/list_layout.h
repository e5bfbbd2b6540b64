// Where the list stands on a screen of the size the platform reports: its rows, the name field, the indicators.
#pragma once

#include "selection/recency_list.h"

struct ListLayout {
    int rows;
    int columns;
    int first_row;      // the row of line A
    int shown;          // the list's lines: the newest files that fit, lettered A from the top
    bool blank_line;    // the blank line above the prompt
    int name_field;     // display columns of the name
};

// True when count lines from first_row leave room for the blank line, the
// prompt and the line below it.
bool list_fits_below(int first_row, int count);

// The layout of count entries of the list with line A on first_row.
void lay_out_list(const RecencyList* list, int count, int first_row, ListLayout* layout);

// The entry shown on the line lettered A + line.
const DirEntry* listed_entry(const RecencyList* list, const ListLayout* layout, int line);

// Formats into out (at least LIST_TAIL_WIDTH bytes) what the line shows after
// its name field: weekday, date, time, size and the backup mark.
enum { LIST_TAIL_WIDTH = 64 };
void format_list_tail(const DirEntry* entry, char* out);

// The column where the right indicator stands on the entry's line: as far
// right of the name field as on the PC's screen, and past the line's end where
// the platform moves it so; -1 when it does not fit on the screen.
int right_indicator_column(const DirEntry* entry, const ListLayout* layout);
