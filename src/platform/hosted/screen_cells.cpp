// What is on the terminal's screen: its cells, the cursor, the pending wrap, and the text stream's end.
#include "screen_cells.h"

#include "display_columns.h"

enum { TAB_WIDTH = 8 };

static const Cell blank_cell = {" ", 1, false};
static const Cell behind_wide = {"", 0, false};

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

static bool is_blank(const Cell& cell)
{
    return cell.columns == 1 && cell.text == " ";
}

void reset_cells(ScreenCells* screen, ScreenSize size)
{
    *screen = ScreenCells{};
    screen->size = size;
    screen->cells.assign((std::size_t)(size.rows * size.columns), blank_cell);
    screen->at_stream = true;
}

bool row_is_blank(const ScreenCells& screen, int row)
{
    for (int column = 0; column < screen.size.columns; column++)
        if (!is_blank(cell_at(screen, Position{row, column})))
            return false;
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

// A terminal blanks the whole of a wide character when any of its two
// columns is written over; so does a scroll that takes only one of them.
static void mend_row(ScreenCells* screen, int row, int left, int right)
{
    for (int column = left; column <= right; column++) {
        Cell& cell = cell_of(screen, row, column);
        bool head_missing = cell.columns == 0 && (column == 0 || cell_of(screen, row, column - 1).columns != 2);
        bool tail_missing =
            cell.columns == 2 && (column == last_column(*screen) || cell_of(screen, row, column + 1).columns != 0);
        if (head_missing || tail_missing)
            cell = blank_cell;
    }
}

static void write_cell(ScreenCells* screen, const char* bytes, std::size_t size, int columns)
{
    int row = screen->cursor.row;
    int column = screen->cursor.column;
    int end = column + columns - 1;
    cell_of(screen, row, column) = Cell{std::string(bytes, size), columns, screen->placing};
    if (columns == 2)
        cell_of(screen, row, end) = behind_wide;
    mend_row(screen, row, column > 0 ? column - 1 : 0, end < last_column(*screen) ? end + 1 : end);
    screen->placing = false;
}

// A terminal keeps the cursor in the last column after a character there and
// wraps only when the next one comes; a wide character that does not fit in
// the columns left wraps at once. False when the character is cut.
static bool put_character(ScreenCells* screen, const char* bytes, std::size_t size, int columns)
{
    bool fits = !screen->wrap_pending && screen->cursor.column + columns <= screen->size.columns;
    if (screen->cut_at_edge && (screen->cutting || !fits)) {
        screen->cutting = true;
        return false;
    }
    if (!fits) {
        line_feed(screen);
        screen->wrap_pending = false;
    }
    write_cell(screen, bytes, size, columns);
    if (screen->cursor.column + columns > last_column(*screen)) {
        screen->cursor.column = last_column(*screen);
        screen->wrap_pending = true;
    } else {
        screen->cursor.column += columns;
    }
    return true;
}

// A combining character joins the one before the cursor, or the one the
// cursor stands on while the wrap is pending; at the start of a line there is
// none, and it shows nothing.
static bool join_previous(ScreenCells* screen, const char* bytes, std::size_t size)
{
    if (screen->cutting)
        return false;
    Position at = screen->cursor;
    if (!screen->wrap_pending) {
        if (at.column == 0)
            return false;
        at.column--;
    }
    at = character_start(*screen, at);
    cell_of(screen, at.row, at.column).text.append(bytes, size);
    return true;
}

static void moved_in_line(ScreenCells* screen)
{
    screen->wrap_pending = false;
    screen->cutting = false;
    screen->placing = true;
}

static void follow_control(ScreenCells* screen, char byte)
{
    switch (byte) {
    case '\r':
        screen->cursor.column = 0;
        moved_in_line(screen);
        break;
    case '\n':  // the terminal's output processing returns the carriage too
        line_feed(screen);
        moved_in_line(screen);
        break;
    case '\b':
        if (screen->cursor.column > 0 && !screen->wrap_pending)
            screen->cursor.column--;
        moved_in_line(screen);
        break;
    case '\t':
        screen->cursor.column = (screen->cursor.column / TAB_WIDTH + 1) * TAB_WIDTH;
        if (screen->cursor.column > last_column(*screen))
            screen->cursor.column = last_column(*screen);
        moved_in_line(screen);
        break;
    }
}

// False when the character is cut at the screen's edge or shows nothing.
static bool follow_character(ScreenCells* screen, const char* bytes, std::size_t size, char32_t point)
{
    if (point < 0x20 || point == 0x7F) {
        follow_control(screen, (char)point);
        return true;
    }
    // Printable ASCII takes one column in every locale: a run that shows
    // nothing else never sets up the user's.
    int columns = point < 0x80 ? 1 : character_columns(point);
    if (columns < 0 && point >= 0x80 && point < 0xA0)
        return true;  // a C1 control: nothing to see
    if (columns == 0)
        return join_previous(screen, bytes, size);
    return put_character(screen, bytes, size, columns < 0 ? 1 : columns);
}

void follow_text(ScreenCells* screen, const char* text, int length, std::string* kept)
{
    std::size_t total = length > 0 ? (std::size_t)length : 0;
    for (std::size_t at = 0; at < total;) {
        char32_t point = 0;
        std::size_t size = utf8_character(text + at, total - at, &point);
        if (size == 0) {
            at++;
            continue;
        }
        if (follow_character(screen, text + at, size, point) && kept != nullptr)
            kept->append(text + at, size);
        at += size;
    }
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
    if (screen->at_stream && screen->stream_placed)
        screen->stream_end = screen->cursor;
    screen->at_stream = !screen->stream_placed || same_position(to, screen->stream_end);
    screen->stream_placed = true;
    screen->cursor = to;
    moved_in_line(screen);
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
    for (int step = 0; step < height; step++) {
        int row = up ? window.top + step : window.bottom - step;
        int from = up ? row + lines : row - lines;
        bool inside = from >= window.top && from <= window.bottom;
        for (int column = window.left; column <= window.right; column++)
            cell_of(screen, row, column) = inside ? cell_of(screen, from, column) : blank_cell;
    }
    if (window.left == 0 && window.right == last_column(*screen))
        return;  // whole rows moved: every wide character kept both its columns
    int left = window.left > 0 ? window.left - 1 : 0;
    int right = window.right < last_column(*screen) ? window.right + 1 : window.right;
    for (int row = window.top; row <= window.bottom; row++)
        mend_row(screen, row, left, right);
}

void blank_screen(ScreenCells* screen)
{
    scroll_cells(screen, 0, true, Window{0, 0, last_row(*screen), last_column(*screen)});
    screen->stream_placed = false;
    screen->at_stream = true;
}

std::vector<RowRun> row_runs(const ScreenCells& screen, int row, int left, int right, bool after_clear)
{
    std::vector<RowRun> runs;
    std::size_t kept_length = 0;  // of the last run: what is left when its trailing blanks go
    for (int column = left; column <= right; column++) {
        const Cell& cell = cell_at(screen, Position{row, column});
        if (cell.columns == 0)
            continue;  // behind a wide character, or the window starts there
        if (runs.empty() || cell.placed) {
            if (!runs.empty() && after_clear)
                runs.back().text.resize(kept_length);
            runs.push_back(RowRun{column, ""});
            kept_length = 0;
        }
        runs.back().text += cell.text;
        if (!is_blank(cell))
            kept_length = runs.back().text.size();
    }
    if (!runs.empty() && after_clear)
        runs.back().text.resize(kept_length);
    std::vector<RowRun> drawn;
    for (RowRun& run : runs)
        if (!run.text.empty())
            drawn.push_back(run);
    return drawn;
}

Position character_start(const ScreenCells& screen, Position at)
{
    if (at.column > 0 && cell_at(screen, at).columns == 0)
        at.column--;
    return at;
}
