// The lettered file list: the oldest kept file at the top as A, the newest at the bottom.
#include "presentation/file_list.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "presentation/date_text.h"

static void print_list_line(char letter, const DirEntry* entry)
{
    const char* backup = (entry->attribute & ATTRIBUTE_ARCHIVE) ? "No Backup" : "";
    char date_text[DATE_TEXT_WIDTH];
    char time_text[TIME_TEXT_WIDTH];
    char weekday[WEEKDAY_WIDTH];
    format_date_time(entry->date, entry->time, date_text, time_text);
    weekday_name(entry->date, weekday);
    // Columns 68 and on stay free for the chooser's right indicator.
    print_text("      %c --  %-13s  %3.3s %8s %7s %8ld  %s\n", letter, entry->name, weekday, date_text,
               time_text, entry->size, backup);
}

// The row of line A is read before anything is printed: the chooser finds
// each line's row from it.
int print_file_list(const RecencyList* list, int count)
{
    int first_row = 0;
    int column = 0;
    get_cursor_position(&first_row, &column);
    if (count == 0) {
        print_text("No files match selection criteria\n");
        return -1;
    }
    for (int k = 0; k < count; k++)
        print_list_line((char)('A' + k), &list->entries[count - 1 - k]);
    return first_row;
}
