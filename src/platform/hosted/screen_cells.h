// What is on the terminal's screen: its cells, the cursor, the pending wrap,
// and where the text stream ends when the output is not a terminal.
//
// The cells follow every byte written as a terminal would show it, a
// character to as many cells as its display columns, so the screen can be
// drawn again from them. Nothing here writes to the terminal.
#pragma once

#include <string>
#include <vector>

struct ScreenSize {
    int rows;
    int columns;
};

struct Position {
    int row;
    int column;
};

// A rectangle of cells, its corners included.
struct Window {
    int top;
    int left;
    int bottom;
    int right;
};

struct Cell {
    std::string text;  // a character and the zero-width ones on it; none in the column behind a wide one
    int columns;       // 1, 2 for a wide character, 0 for the column behind it
    bool placed;       // written first after the cursor was placed: drawn again from its own column
};

struct ScreenCells {
    ScreenSize size;
    std::vector<Cell> cells;  // row by row
    Position cursor;
    bool wrap_pending;        // a character was written in the last column
    bool cut_at_edge;         // characters past the last column are dropped, not wrapped
    bool cutting;             // a character was dropped there: the rest of the line is too
    bool placing;             // the cursor was placed, and nothing written since
    // The text stream: where it stands while the cursor is away from it.
    bool stream_placed;
    bool at_stream;
    Position stream_end;
};

// A blank screen of the size, the cursor home, the text stream not yet placed.
void reset_cells(ScreenCells* screen, ScreenSize size);

const Cell& cell_at(const ScreenCells& screen, Position at);
bool row_is_blank(const ScreenCells& screen, int row);

// The cursor and the cells after the terminal showed the bytes: printable
// characters fill cells by their display columns (a wide one two, a
// combining one joins the character before the cursor), CR, LF, BS and TAB
// move the cursor, a line feed on the last row moves the screen up; other
// control bytes, and bytes that are not UTF-8, show nothing. When kept is
// given, the bytes that reach the screen are appended to it: while the
// screen cuts at its edge, not those of a character that would pass the last
// column, nor any after it on its line.
void follow_text(ScreenCells* screen, const char* text, int length, std::string* kept = nullptr);

// Places the cursor, clamped to the screen, and returns where it went. The
// first move after the start or a blank screen carries the text stream with
// it; any later one leaves the stream's end where it was, and the cursor is
// at the stream again only when it comes back there.
Position place_cursor(ScreenCells* screen, int row, int column);

// The window clamped to the screen; false when nothing of it is left.
bool clamp_window(const ScreenCells& screen, Window* window);
bool is_whole_screen(const ScreenCells& screen, Window window);

// Scrolls a clamped window up or down by lines; 0 lines, or as many as it
// has, blank it. A wide character that the window's edge parts becomes blank.
// The cursor stays where it is.
void scroll_cells(ScreenCells* screen, int lines, bool up, Window window);

// Every cell blank, and the text stream goes on where the next move puts it.
void blank_screen(ScreenCells* screen);

// A stretch of a row to draw again: its text, written from its column on.
struct RowRun {
    int column;
    std::string text;
};

// The cells of a row from left to right as the runs that draw it again. A run
// starts where a character was placed (the select indicators, a move past
// other text), so the row comes out as it was first drawn even where the
// terminal gave a character other columns than counted here. With
// after_clear, blank cells that end a run are left out: the terminal shows
// them blank already.
std::vector<RowRun> row_runs(const ScreenCells& screen, int row, int left, int right, bool after_clear);

// The column where the character on the position begins: one to the left
// behind a wide character.
Position character_start(const ScreenCells& screen, Position at);
