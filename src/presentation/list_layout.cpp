// The list's layout on a screen of any size: the PC's exact 80 x 25 view, fewer rows, fewer or more columns.
#include "presentation/list_layout.h"
#include "platform/bios.h"
#include "platform/clamp.h"
#include "platform/list_name.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "presentation/date_text.h"

enum {
    PC_COLUMNS = 80,
    PC_NAME_FIELD = 13,
    MIN_NAME_FIELD = 6,
    LINE_START = 12,           // "      A --  ": the left indicator's blanks, the letter, the hyphens
    // The PC's right indicator stands at 68: one blank past a line with its
    // name field, an eight-digit size and "No Backup", 67 columns long.
    PC_RIGHT_INDICATOR = 68,
    INDICATOR_LENGTH = 5,
    COLUMNS_BESIDE_NAME = PC_RIGHT_INDICATOR + INDICATOR_LENGTH - PC_NAME_FIELD,
    PROMPT_ROWS = 2,           // and the row the cursor ends on below them
};

bool list_fits_below(int first_row, int count)
{
    int rows = 0;
    int columns = 0;
    get_screen_size(&rows, &columns);
    return first_row + count + 1 + PROMPT_ROWS + 1 <= rows;
}

const DirEntry* listed_entry(const RecencyList* list, const ListLayout* layout, int line)
{
    return &list->entries[layout->shown - 1 - line];
}

// 13 columns on the PC's screen; a wider one grows it to the longest name
// shown, a narrower one shrinks it so that the line and its right indicator fit.
static int name_field(const RecencyList* list, const ListLayout* layout)
{
    if (layout->columns < PC_COLUMNS)
        return clamp(layout->columns - COLUMNS_BESIDE_NAME, MIN_NAME_FIELD, PC_NAME_FIELD);
    int longest = 0;
    for (int line = 0; line < layout->shown; line++) {
        int width = list_name_columns(listed_entry(list, layout, line));
        if (width > longest)
            longest = width;
    }
    return clamp(longest, PC_NAME_FIELD, PC_NAME_FIELD + layout->columns - PC_COLUMNS);
}

// The blank line above the prompt goes before any line of the list does.
void lay_out_list(const RecencyList* list, int count, int first_row, ListLayout* layout)
{
    get_screen_size(&layout->rows, &layout->columns);
    layout->first_row = first_row;
    layout->blank_line = list_fits_below(first_row, count);
    int room = layout->rows - first_row - PROMPT_ROWS - 1 - (layout->blank_line ? 1 : 0);
    layout->shown = room >= count ? count : clamp(room, 1, count);
    layout->name_field = name_field(list, layout);
}

void format_list_tail(const DirEntry* entry, char* out)
{
    const char* backup = (entry->attribute & ATTRIBUTE_ARCHIVE) ? "No Backup" : "";
    char date_text[DATE_TEXT_WIDTH];
    char time_text[TIME_TEXT_WIDTH];
    char weekday[WEEKDAY_WIDTH];
    format_date_time(entry->date, entry->time, date_text, time_text);
    weekday_name(entry->date, weekday);
    format_text(out, LIST_TAIL_WIDTH, "  %3.3s %8s %7s %8" FILE_SIZE_CONVERSION "  %s", weekday, date_text,
                time_text, entry->size, backup);
}

// A size of ten or more digits ends the line past the PC's column 68.
int right_indicator_column(const DirEntry* entry, const ListLayout* layout)
{
    char tail[LIST_TAIL_WIDTH];
    format_list_tail(entry, tail);
    int line_end = LINE_START + layout->name_field + text_length(tail);
    int column = PC_RIGHT_INDICATOR + layout->name_field - PC_NAME_FIELD;
    if (column < line_end && indicator_follows_line())
        column = line_end;
    return column + INDICATOR_LENGTH <= layout->columns ? column : -1;
}
