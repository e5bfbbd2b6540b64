// The lettered file list: the oldest kept file at the top as A, the newest at the bottom.
#include "presentation/file_list.h"
#include "platform/console.h"
#include "platform/list_name.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "presentation/list_layout.h"

enum {
    LINE_START_WIDTH = 16,
    // A host's name of 255 bytes, a character of up to four bytes to a column.
    NAME_TEXT_WIDTH = 1024,
};

static const char blanks[] = "                ";

// Padding goes by display columns, which a host's name need not fill a byte each.
static void print_blanks(int count)
{
    int chunk = (int)sizeof blanks - 1;
    for (; count > 0; count -= chunk)
        console_write(blanks, count < chunk ? count : chunk);
}

// The layout keeps the line within the screen; were it wider all the same,
// it would be cut at the edge rather than wrapped.
static void print_list_line(char mark, char letter, const DirEntry* entry, const ListLayout* layout)
{
    static char name[NAME_TEXT_WIDTH];
    char start[LINE_START_WIDTH];
    char tail[LIST_TAIL_WIDTH];
    int start_length = format_text(start, LINE_START_WIDTH, "    %c %c --  ", mark, letter);
    list_name_text(entry, layout->name_field, name, NAME_TEXT_WIDTH);
    int name_columns = list_name_columns(entry);
    format_list_tail(entry, layout, tail);

    console_write(start, start_length);
    console_write(name, text_length(name));
    print_blanks(layout->name_field - (name_columns < layout->name_field ? name_columns : layout->name_field));
    int room = layout->columns - start_length - layout->name_field;
    int tail_length = text_length(tail);
    console_write(tail, tail_length < room ? tail_length : room);
    console_write("\n", 1);
}

void print_no_files(void)
{
    print_text("No files match selection criteria\n");
}

void print_marked_line(const RecencyList* list, const ListLayout* layout, int line)
{
    print_list_line('>', (char)('A' + line), listed_entry(list, layout, line), layout);
}

// The row of line A is read before anything is printed: the chooser finds
// each line's row from it. A list that does not fit below the banner takes
// the screen from its top row.
int print_file_list(const RecencyList* list, int count)
{
    int first_row = 0;
    int column = 0;
    get_cursor_position(&first_row, &column);
    if (count == 0) {
        print_no_files();
        return -1;
    }
    if (!list_fits_below(first_row, count) && first_row > 0) {
        clear_screen();
        set_cursor_position(0, 0);
        first_row = 0;
    }
    ListLayout layout;
    lay_out_list(list, count, first_row, &layout);
    for (int line = 0; line < layout.shown; line++)
        print_list_line(' ', (char)('A' + line), listed_entry(list, &layout, line), &layout);
    return first_row;
}
