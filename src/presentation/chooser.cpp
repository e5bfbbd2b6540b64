// The interactive chooser: a letter, or the select indicators moved with the arrows or the mouse and ENTER.
#include "presentation/chooser.h"
#include "platform/bios.h"
#include "platform/display.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "presentation/file_list.h"
#include "presentation/list_layout.h"
#include "presentation/prompt.h"
#include "selection/name_patterns.h"

enum {
    LEFT_INDICATOR_COLUMN = 0,
    HIDDEN_CURSOR_START = 0,
    UNDERLINE_CURSOR_START = 12,
    CURSOR_END = 13,
    KEY_IGNORED = -2,             // neither a choice nor the cancel
};

// Code page 437: full blocks and a triangle pointing at the line.
static const char left_indicator[] = "\xDB\xDB\xDB \x10";
static const char right_indicator[] = "\x11 \xDB\xDB\xDB";
static const char eraser[] = "     ";
static_assert(sizeof left_indicator == INDICATOR_LENGTH + 1 && sizeof right_indicator == INDICATOR_LENGTH + 1
                  && sizeof eraser == INDICATOR_LENGTH + 1,
              "each indicator takes the columns the layout leaves it");

static void print_at(int row, int column, const char* text)
{
    set_cursor_position(row, column);
    console_write(text, INDICATOR_LENGTH);
}

// The screen as the chooser shows it: its layout, the row below the prompt,
// the line the indicators mark, 0 for A, and whether they are written as text.
struct ChooserScreen {
    ListLayout layout;
    int end_row;
    int end_column;
    int marked;
    bool marked_by_press;  // the mark stands where the last press put it
    bool as_text;
};

static int line_row(const ChooserScreen* screen, int line)
{
    return screen->layout.first_row + line;
}

// The right indicator stands past its own line's end, or not at all where
// the screen ends first.
static void print_indicators(const RecencyList* list, const ChooserScreen* screen, int line, const char* left,
                             const char* right)
{
    print_at(line_row(screen, line), LEFT_INDICATOR_COLUMN, left);
    int column = right_indicator_column(listed_entry(list, &screen->layout, line), &screen->layout);
    if (column >= 0)
        print_at(line_row(screen, line), column, right);
}

static void draw_indicators(const RecencyList* list, const ChooserScreen* screen)
{
    if (!screen->as_text)
        print_indicators(list, screen, screen->marked, left_indicator, right_indicator);
}

// Text alone shows the mark as the marked line written again below the
// prompt; the cursor ends below the last of them.
static void write_marked_line(const RecencyList* list, ChooserScreen* screen)
{
    print_marked_line(list, &screen->layout, screen->marked);
    get_cursor_position(&screen->end_row, &screen->end_column);
}

static void move_indicators(const RecencyList* list, ChooserScreen* screen, int to_line)
{
    if (screen->as_text) {
        screen->marked = to_line;
        write_marked_line(list, screen);
        return;
    }
    print_indicators(list, screen, screen->marked, eraser, eraser);
    screen->marked = to_line;
    draw_indicators(list, screen);
}

static void print_prompt(const RecencyList* list, int count, int first_row, ChooserScreen* screen)
{
    lay_out_list(list, count, first_row, &screen->layout);
    if (screen->layout.blank_line)
        print_text("\n");
    print_prompt_rows(screen->layout.columns);
    get_cursor_position(&screen->end_row, &screen->end_column);
}

// The line that shows the file of RecencyList index, or line A where none does.
static int line_of_index(const ChooserScreen* screen, int index)
{
    int top_index = screen->layout.shown - 1;
    return index > top_index ? 0 : top_index - index;
}

// The index of the line lettered key, in either case, or KEY_IGNORED.
static int letter_choice(int key, int shown)
{
    unsigned char c = upper_case((unsigned char)key);
    if (c < 'A')
        return KEY_IGNORED;
    int k = c - 'A';
    if (k > shown - 1)
        return KEY_IGNORED;
    return shown - 1 - k;
}

// A press on a list line moves the indicators there; a second press on the
// line a press marked takes its file, so a double click takes any line and a
// single one never takes a file it did not mark first.
static int press_choice(const RecencyList* list, ChooserScreen* screen, int row)
{
    int line = row - screen->layout.first_row;
    if (line < 0 || line >= screen->layout.shown)
        return KEY_IGNORED;
    if (line == screen->marked && screen->marked_by_press)
        return screen->layout.shown - 1 - line;
    move_indicators(list, screen, line);
    screen->marked_by_press = true;
    return KEY_IGNORED;
}

// The line lettered A + k shows index shown - 1 - k. The indicators start on
// the bottom line, the newest file; the cursor ends below the prompt.
int choose_entry(const RecencyList* list, int count, int first_row, int* marked)
{
    ChooserScreen screen;
    print_prompt(list, count, first_row, &screen);
    screen.marked = line_of_index(&screen, *marked);
    screen.marked_by_press = false;
    screen.as_text = indicators_as_text();
    if (screen.as_text)
        write_marked_line(list, &screen);
    int chosen = KEY_IGNORED;
    while (chosen == KEY_IGNORED) {
        set_cursor_shape(true, HIDDEN_CURSOR_START, CURSOR_END);
        draw_indicators(list, &screen);
        int key = 0;
        int row = 0;
        int column = 0;
        int last_line = screen.layout.shown - 1;
        if (read_event(&key, &row, &column) == 0) {
            if (key == SCAN_UP || key == SCAN_DOWN)
                screen.marked_by_press = false;
            if (key == SCAN_UP && screen.marked > 0)
                move_indicators(list, &screen, screen.marked - 1);
            else if (key == SCAN_DOWN && screen.marked < last_line)
                move_indicators(list, &screen, screen.marked + 1);
            else if (key == SCAN_MOUSE_PRESS)
                chosen = press_choice(list, &screen, row);
            else if (key == SCAN_SCREEN_RESIZED)
                chosen = CHOICE_SCREEN_CHANGED;
        } else if (key == KEY_ESC) {
            chosen = CHOICE_CANCEL;
        } else if (key == KEY_ENTER) {
            chosen = last_line - screen.marked;
        } else {
            chosen = letter_choice(key, screen.layout.shown);
        }
    }

    *marked = screen.layout.shown - 1 - screen.marked;
    if (chosen == CHOICE_SCREEN_CHANGED)
        return chosen;
    set_cursor_position(screen.end_row, screen.end_column);
    print_text("\n");
    set_cursor_shape(false, UNDERLINE_CURSOR_START, CURSOR_END);
    return chosen;
}
