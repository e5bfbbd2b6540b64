// The list's layout on a screen of any size: the PC's exact 80 x 25 view, fewer rows, fewer or more columns.
#include "presentation/list_layout.h"
#include "platform/display.h"
#include "platform/clamp.h"
#include "platform/list_name.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "presentation/date_text.h"
#include "presentation/prompt.h"

enum {
    PC_COLUMNS = 80,
    PC_NAME_FIELD = 13,
    MIN_NAME_FIELD = 6,
    // The name's columns that the rest of a narrow line gives way to (fit_line).
    NAME_ROOM = 12,
    LINE_START = 12,           // "      A --  ": the left indicator's blanks, the letter, the hyphens
    // The columns after the name, as "  %3.3s %8s %7s %8ld  %s" lays them out.
    NAME_GAP = 2,
    WEEKDAY_COLUMNS = 5,       // and the blank that the date text leaves before it
    DATE_COLUMNS = 7,
    TIME_COLUMNS = 8,
    SIZE_GAP = 1,
    SIZE_FIELD = 8,
    SHORT_SIZE_FIELD = 4,
    BACKUP_COLUMNS = 11,
    // The PC's right indicator stands one blank past a line with its name
    // field, an eight-digit size and "No Backup": at column 68.
    INDICATOR_GAP = 1,
    SIZE_TEXT_WIDTH = 24,
    BELOW_PROMPT_ROWS = 1,     // the row the cursor ends on
};

bool list_fits_below(int first_row, int count)
{
    int rows = 0;
    int columns = 0;
    get_screen_size(&rows, &columns);
    return first_row + count + 1 + prompt_rows(columns) + BELOW_PROMPT_ROWS <= rows;
}

const DirEntry* listed_entry(const RecencyList* list, const ListLayout* layout, int line)
{
    return &list->entries[layout->shown - 1 - line];
}

static int size_field(const ListLayout* layout)
{
    return layout->short_sizes ? SHORT_SIZE_FIELD : SIZE_FIELD;
}

// The columns of the line after the name field, with every size in its field.
static int tail_columns(const ListLayout* layout)
{
    return NAME_GAP + (layout->weekday ? WEEKDAY_COLUMNS : 0) + DATE_COLUMNS + (layout->time ? TIME_COLUMNS : 0) +
           SIZE_GAP + size_field(layout) + (layout->backup ? BACKUP_COLUMNS : 0);
}

// The columns left for the name beside the rest of the line and the right indicator.
static int name_room(const ListLayout* layout)
{
    int indicator = layout->right_indicator ? INDICATOR_GAP + INDICATOR_LENGTH : 0;
    return layout->columns - LINE_START - tail_columns(layout) - indicator;
}

// Where the whole line does not fit, it gives up its columns in this order
// until the name has NAME_ROOM: the right indicator, "No Backup", the
// weekday, the sizes' full digits, the time.
static void fit_line(ListLayout* layout)
{
    if (name_room(layout) < NAME_ROOM)
        layout->right_indicator = false;
    if (name_room(layout) < NAME_ROOM)
        layout->backup = false;
    if (name_room(layout) < NAME_ROOM)
        layout->weekday = false;
    if (name_room(layout) < NAME_ROOM)
        layout->short_sizes = true;
    if (name_room(layout) < NAME_ROOM)
        layout->time = false;
}

// 13 columns on the PC's screen, or as many as the longest name shown needs
// where the screen is wider or the line has no "No Backup"; never more than
// the rest of the line leaves.
static int name_field(const RecencyList* list, const ListLayout* layout)
{
    int longest = 0;
    for (int line = 0; line < layout->shown; line++) {
        int width = list_name_columns(listed_entry(list, layout, line));
        if (width > longest)
            longest = width;
    }
    int wider = layout->columns > PC_COLUMNS ? layout->columns - PC_COLUMNS : 0;
    int widest = PC_NAME_FIELD + wider + (layout->backup ? 0 : BACKUP_COLUMNS);
    return clamp(name_room(layout), MIN_NAME_FIELD, clamp(longest, PC_NAME_FIELD, widest));
}

// "No Backup" says something only where some file shown has its backup mark known.
static bool backup_column(const RecencyList* list, const ListLayout* layout)
{
    for (int line = 0; line < layout->shown; line++)
        if (backup_mark_known(listed_entry(list, layout, line)))
            return true;
    return false;
}

// The blank line above the prompt goes before any line of the list does.
void lay_out_list(const RecencyList* list, int count, int first_row, ListLayout* layout)
{
    get_screen_size(&layout->rows, &layout->columns);
    layout->first_row = first_row;
    layout->prompt_rows = prompt_rows(layout->columns);
    layout->blank_line = list_fits_below(first_row, count);
    int room = layout->rows - first_row - layout->prompt_rows - BELOW_PROMPT_ROWS - (layout->blank_line ? 1 : 0);
    layout->shown = room >= count ? count : clamp(room, 1, count);
    layout->weekday = true;
    layout->time = true;
    layout->short_sizes = false;
    layout->right_indicator = true;
    layout->backup = backup_column(list, layout);
    fit_line(layout);
    layout->name_field = name_field(list, layout);
}

// The smallest tenth t (0 to 10) with t * scale / 10 >= rest, without
// multiplying scale: a gigabyte's tenths pass 32 bits.
static int tenths_rounded_up(FileSize rest, FileSize scale)
{
    FileSize tenths = 0;
    while (tenths < 10 && rest > tenths * (scale / 10) + tenths * (scale % 10) / 10)
        tenths++;
    return (int)tenths;
}

// Kilobytes up to exabytes, in the unit that leaves at most three digits. The
// scale never passes what the size reaches: on a host of 32-bit sizes it
// stops at gigabytes.
void format_short_size(FileSize size, char* out)
{
    static const char units[] = "KMGTPE";
    FileSize scale = 1024;
    int unit = 0;
    while (unit < 5 && size / scale + (size % scale != 0 ? 1 : 0) >= 1000) {
        scale *= 1024;
        unit++;
    }
    FileSize whole = size / scale;
    FileSize rest = size % scale;
    if (whole >= 10) {
        format_text(out, SHORT_SIZE_WIDTH, "%" FILE_SIZE_CONVERSION "%c", whole + (rest != 0 ? 1 : 0), units[unit]);
        return;
    }
    int tenths = tenths_rounded_up(rest, scale);
    if (tenths == 10) {
        whole++;
        tenths = 0;
    }
    if (whole >= 10)
        format_text(out, SHORT_SIZE_WIDTH, "%" FILE_SIZE_CONVERSION "%c", whole, units[unit]);
    else
        format_text(out, SHORT_SIZE_WIDTH, "%" FILE_SIZE_CONVERSION ".%d%c", whole, tenths, units[unit]);
}

// The size whole where its field holds it, or where a full-size line has the
// room to move its end to the right (as the PC's screen does); else short.
static void format_size(const DirEntry* entry, const ListLayout* layout, char* out)
{
    int length = format_text(out, SIZE_TEXT_WIDTH, "%" FILE_SIZE_CONVERSION, entry->size);
    int beyond_field = length - size_field(layout);
    if (beyond_field <= 0 || entry->size < 0)
        return;
    int line_end = LINE_START + layout->name_field + tail_columns(layout) + beyond_field;
    if (!layout->short_sizes && line_end <= layout->columns)
        return;
    format_short_size(entry->size, out);
}

void format_list_tail(const DirEntry* entry, const ListLayout* layout, char* out)
{
    char date_text[DATE_TEXT_WIDTH];
    char time_text[TIME_TEXT_WIDTH];
    char weekday[WEEKDAY_WIDTH];
    char size[SIZE_TEXT_WIDTH];
    format_date_time(entry->date, entry->time, date_text, time_text);
    weekday_name(entry->date, weekday);
    format_size(entry, layout, size);

    int length = format_text(out, LIST_TAIL_WIDTH, "  ");
    if (layout->weekday)
        length += format_text(out + length, LIST_TAIL_WIDTH - length, "%3.3s %8s", weekday, date_text);
    else
        length += format_text(out + length, LIST_TAIL_WIDTH - length, "%7s", date_text);
    if (layout->time)
        length += format_text(out + length, LIST_TAIL_WIDTH - length, " %7s", time_text);
    length += format_text(out + length, LIST_TAIL_WIDTH - length, layout->short_sizes ? " %4s" : " %8s", size);
    if (layout->backup) {
        bool marked = backup_mark_known(entry) && (entry->attribute & ATTRIBUTE_ARCHIVE) != 0;
        format_text(out + length, LIST_TAIL_WIDTH - length, "  %s", marked ? "No Backup" : "");
    }
}

// A size of ten or more digits ends the line past the PC's column 68.
int right_indicator_column(const DirEntry* entry, const ListLayout* layout)
{
    if (!layout->right_indicator)
        return -1;
    char tail[LIST_TAIL_WIDTH];
    format_list_tail(entry, layout, tail);
    int line_end = LINE_START + layout->name_field + text_length(tail);
    int column = LINE_START + layout->name_field + tail_columns(layout) + INDICATOR_GAP;
    if (column < line_end && indicator_follows_line())
        column = line_end;
    return column + INDICATOR_LENGTH <= layout->columns ? column : -1;
}
