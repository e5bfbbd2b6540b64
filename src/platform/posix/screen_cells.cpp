// What is on the terminal's screen: its cells, the cursor, the pending wrap, and the text stream's end.
#include "screen_cells.h"

// Models a terminal screen in memory from the bytes sent to it. reset_cells sizes the grid and
// must come first; follow_text then takes text byte by byte, and each byte moves the cursor, fills
// a cell or extends the last one written. The pending wrap links these steps: it is set when the
// last column is filled and settled by the next character or cursor move. place_cursor and
// blank_screen also track whether the cursor stands at the end of the text stream.
enum { TAB_WIDTH = 8 };

static const Cell blank_cell = {{' '}, 1};

// Cells lie row after row: with 80 columns, row 2, column 5 is index 165. The position must
// already be on the screen, as nothing is clamped here.
static Cell& cell_of(ScreenCells* screen, int row, int column)
{
    return screen->cells[(std::size_t)(row * screen->size.columns + column)];
}

const Cell& cell_at(const ScreenCells& screen, Position at)
{
    return screen.cells[(std::size_t)(at.row * screen.size.columns + at.column)];
}

static int last_row(const ScreenCells& screen)
{
    return screen.size.rows - 1;
}

static int last_column(const ScreenCells& screen)
{
    return screen.size.columns - 1;
}

void reset_cells(ScreenCells* screen, ScreenSize size)
{
    *screen = ScreenCells{};
    // The assignment above also clears cut_at_edge, so a caller that wants cutting must set it
    // after the reset.
    screen->size = size;
    screen->cells.assign((std::size_t)(size.rows * size.columns), blank_cell);
    screen->at_stream = true;
}

bool row_is_blank(const ScreenCells& screen, int row)
{
    for (int column = 0; column < screen.size.columns; column++) {
        const Cell& cell = cell_at(screen, Position{row, column});
        if (cell.length != 1 || cell.bytes[0] != ' ')
            return false;
    }
    return true;
}

// The whole screen moves up a line when a line feed leaves the last row.
static void line_feed(ScreenCells* screen)
{
    screen->cursor.column = 0;
    if (screen->cursor.row < last_row(*screen)) {
        screen->cursor.row++;
        return;
    }
    scroll_cells(screen, 1, true, Window{0, 0, last_row(*screen), last_column(*screen)});
}

// A terminal keeps the cursor in the last column after a character there and
// wraps only when the next one comes. False when the character is cut.
static bool put_character(ScreenCells* screen, char byte)
{
    // Nothing changes on a cut, so the wrap stays pending and further characters are cut too,
    // until a CR, LF, backspace or cursor placement clears it.
    if (screen->wrap_pending && screen->cut_at_edge)
        return false;
    if (screen->wrap_pending) {
        line_feed(screen);
        screen->wrap_pending = false;
    }
    cell_of(screen, screen->cursor.row, screen->cursor.column) = Cell{{byte}, 1};
    // Saved before the cursor moves on, so that a character's later bytes still find its cell.
    screen->last_written = screen->cursor;
    if (screen->cursor.column == last_column(*screen))
        screen->wrap_pending = true;
    else
        screen->cursor.column++;
    return true;
}

// False when the byte is cut at the screen's edge.
static bool follow_byte(ScreenCells* screen, unsigned char byte)
{
    bool later_byte = byte >= 0x80 && byte <= 0xBF;
    if (!later_byte)
        screen->cutting = false;
    else if (screen->cutting)
        return false;
    switch (byte) {
    case '\r':
        screen->cursor.column = 0;
        screen->wrap_pending = false;
        return true;
    case '\n':  // the terminal's output processing returns the carriage too
        // A pending wrap is dropped, not carried out: a full row followed by a line feed moves
        // down one row, not two.
        line_feed(screen);
        screen->wrap_pending = false;
        return true;
    case '\b':
        if (screen->cursor.column > 0 && !screen->wrap_pending)
            screen->cursor.column--;
        screen->wrap_pending = false;
        return true;
    case '\t':
        // Goes to the next multiple of eight: column 3 gives 8, and 8 gives 16. With 80 columns,
        // 75 gives 80, which is clamped to 79. No cell is written.
        screen->cursor.column = (screen->cursor.column / TAB_WIDTH + 1) * TAB_WIDTH;
        if (screen->cursor.column > last_column(*screen))
            screen->cursor.column = last_column(*screen);
        return true;
    }
    if (later_byte) {  // a UTF-8 character's later bytes share its cell
        Cell& cell = cell_of(screen, screen->last_written.row, screen->last_written.column);
        if (cell.length < CELL_WIDTH)
            cell.bytes[cell.length++] = (char)byte;
        return true;
    }
    if (byte < 0x20 || byte == 0x7F)
        return true;
    screen->cutting = !put_character(screen, (char)byte);
    return !screen->cutting;
}

void follow_text(ScreenCells* screen, const char* text, int length, std::string* kept)
{
    for (int at = 0; at < length; at++)
        if (follow_byte(screen, (unsigned char)text[at]) && kept != nullptr)
            kept->push_back(text[at]);
}

static bool same_position(Position a, Position b)
{
    return a.row == b.row && a.column == b.column;
}

Position place_cursor(ScreenCells* screen, int row, int column)
{
    if (row > last_row(*screen))
        row = last_row(*screen);
    if (column > last_column(*screen))
        column = last_column(*screen);
    Position to = {row, column};
    // The stream's end must be saved before the cursor is overwritten. If the stream stands at row
    // 5, column 0, a move to row 10 stores that position, and a later move back to it sets
    // at_stream again.
    if (screen->at_stream && screen->stream_placed)
        screen->stream_end = screen->cursor;
    screen->at_stream = !screen->stream_placed || same_position(to, screen->stream_end);
    screen->stream_placed = true;
    screen->cursor = to;
    screen->wrap_pending = false;
    return to;
}

bool clamp_window(const ScreenCells& screen, Window* window)
{
    if (window->bottom > last_row(screen))
        window->bottom = last_row(screen);
    if (window->right > last_column(screen))
        window->right = last_column(screen);
    return window->top <= window->bottom && window->left <= window->right;
}

bool is_whole_screen(const ScreenCells& screen, Window window)
{
    return window.top == 0 && window.left == 0 && window.bottom == last_row(screen) &&
           window.right == last_column(screen);
}

void scroll_cells(ScreenCells* screen, int lines, bool up, Window window)
{
    int height = window.bottom - window.top + 1;
    if (lines == 0 || lines >= height)
        lines = height;
    // Rows are filled starting from the edge the text moves towards, so each source row is read
    // before it is overwritten. Scrolling rows 0 to 4 up by 2 copies rows 2 to 4 into 0 to 2, then
    // blanks 3 and 4.
    for (int step = 0; step < height; step++) {
        int row = up ? window.top + step : window.bottom - step;
        int from = up ? row + lines : row - lines;
        bool inside = from >= window.top && from <= window.bottom;
        for (int column = window.left; column <= window.right; column++)
            cell_of(screen, row, column) = inside ? cell_of(screen, from, column) : blank_cell;
    }
}

void blank_screen(ScreenCells* screen)
{
    scroll_cells(screen, 0, true, Window{0, 0, last_row(*screen), last_column(*screen)});
    screen->stream_placed = false;
    screen->at_stream = true;
}
