// Where the list stands on a screen of the size the platform reports: its rows, its columns, the indicators.
#pragma once

#include "selection/recency_list.h"

// The select indicators' columns, on either side of the marked line.
constexpr int INDICATOR_LENGTH = 5;

struct ListLayout {
    int rows;
    int columns;
    int first_row;          // the row of line A
    int shown;              // the list's lines: the newest files that fit, lettered A from the top
    bool blank_line;        // the blank line above the prompt
    int prompt_rows;
    int name_field;         // display columns of the name
    // What the screen's width leaves of the line beside the name.
    bool weekday;
    bool time;
    bool backup;            // the "No Backup" column
    bool short_sizes;       // sizes of five or more digits as 3.0G, 118M
    bool right_indicator;
};

// True when count lines from first_row leave room for the blank line, the
// prompt and the line below it.
bool list_fits_below(int first_row, int count);

// The layout of count entries of the list with line A on first_row.
void lay_out_list(const RecencyList* list, int count, int first_row, ListLayout* layout);

// The entry shown on the line lettered A + line.
const DirEntry* listed_entry(const RecencyList* list, const ListLayout* layout, int line);

// Formats into out (at least LIST_TAIL_WIDTH bytes) what the line shows after
// its name field: weekday, date, time, size and the backup mark, as the layout
// keeps them. A size is never cut: one that the line has no room for is
// shown in the short form.
enum { LIST_TAIL_WIDTH = 64 };
void format_list_tail(const DirEntry* entry, const ListLayout* layout, char* out);

// A size of five or more digits (never negative) in at most four characters,
// rounded up as `ls -h` rounds: 3145728000 is 3.0G, 123456789 is 118M, 10000
// is 9.8K. out holds at least SHORT_SIZE_WIDTH bytes.
enum { SHORT_SIZE_WIDTH = 8 };
void format_short_size(FileSize size, char* out);

// The column where the right indicator stands on the entry's line: as far
// right of the line's columns as on the PC's screen, and past the line's end
// where the platform moves it so; -1 where the layout has no room for it.
int right_indicator_column(const DirEntry* entry, const ListLayout* layout);
