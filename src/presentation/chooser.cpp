// The interactive chooser: a letter, or the select indicators moved with the arrows and ENTER.
#include "presentation/chooser.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "selection/name_patterns.h"

enum {
    INDICATOR_LENGTH = 5,
    LEFT_INDICATOR_COLUMN = 0,
    RIGHT_INDICATOR_COLUMN = 68,  // past the end of every list line
    HIDDEN_CURSOR_START = 0,
    UNDERLINE_CURSOR_START = 12,
    CURSOR_END = 13,
    KEY_IGNORED = -2,             // neither a choice nor the cancel
};

// Code page 437: full blocks and a triangle pointing at the line.
static const char left_indicator[] = "\xDB\xDB\xDB \x10";
static const char right_indicator[] = "\x11 \xDB\xDB\xDB";
static const char eraser[] = "     ";

static void print_at(int row, int column, const char* text)
{
    set_cursor_position(row, column);
    console_write(text, INDICATOR_LENGTH);
}

static void draw_indicators(int row)
{
    print_at(row, LEFT_INDICATOR_COLUMN, left_indicator);
    print_at(row, RIGHT_INDICATOR_COLUMN, right_indicator);
}

static void move_indicators(int from_row, int to_row)
{
    print_at(from_row, LEFT_INDICATOR_COLUMN, eraser);
    print_at(from_row, RIGHT_INDICATOR_COLUMN, eraser);
    draw_indicators(to_row);
}

// The index of the line lettered key, in either case, or KEY_IGNORED.
static int letter_choice(int key, int count)
{
    unsigned char c = upper_case((unsigned char)key);
    if (c < 'A')
        return KEY_IGNORED;
    int k = c - 'A';
    if (k > count - 1)
        return KEY_IGNORED;
    return count - 1 - k;
}

// The line on first_row + k shows index count - 1 - k. The indicators start on
// the bottom line, the newest file; the cursor ends below the prompt.
int choose_entry(int count, int first_row)
{
    print_text("\n");
    print_text("Press a letter to select a file from the list, <ESC> to exit, or\n");
    print_text("<ENTER> to select the file pointed to by the select indicators\n");
    int end_row = 0;
    int end_column = 0;
    get_cursor_position(&end_row, &end_column);

    int last_row = first_row + count - 1;
    int row = last_row;
    int chosen = KEY_IGNORED;
    while (chosen == KEY_IGNORED) {
        set_cursor_shape(true, HIDDEN_CURSOR_START, CURSOR_END);
        draw_indicators(row);
        int key = 0;
        if (read_key(&key) == 0) {
            if (key == SCAN_UP && row > first_row) {
                move_indicators(row, row - 1);
                row--;
            } else if (key == SCAN_DOWN && row < last_row) {
                move_indicators(row, row + 1);
                row++;
            }
        } else if (key == KEY_ESC) {
            chosen = CHOICE_CANCEL;
        } else if (key == KEY_ENTER) {
            chosen = count - 1 - (row - first_row);
        } else {
            chosen = letter_choice(key, count);
        }
    }

    set_cursor_position(end_row, end_column);
    print_text("\n");
    set_cursor_shape(false, UNDERLINE_CURSOR_START, CURSOR_END);
    return chosen;
}
