// What is on the terminal's screen: its cells, the cursor, the pending wrap,
// and where the text stream ends when the output is not a terminal.
//
// The cells follow every byte written as a terminal would show it, a UTF-8
// character to a cell, so the screen can be drawn again from them. Nothing
// here writes to the terminal.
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

enum { CELL_WIDTH = 4 };  // the bytes of one UTF-8 character

struct Cell {
    char bytes[CELL_WIDTH];
    int length;
};

struct ScreenCells {
    ScreenSize size;
    std::vector<Cell> cells;  // row by row
    Position cursor;
    bool wrap_pending;        // a character was written in the last column
    bool cut_at_edge;         // characters past the last column are dropped, not wrapped
    bool cutting;             // the later bytes of a dropped character follow it
    Position last_written;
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
// characters fill cells, CR, LF, BS and TAB move the cursor, a line feed on
// the last row moves the screen up; other control bytes show nothing. When
// kept is given, the bytes that reach the screen are appended to it: while
// the screen cuts at its edge, not those of a character past the last column.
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
// has, blank it. The cursor stays where it is.
void scroll_cells(ScreenCells* screen, int lines, bool up, Window window);

// Every cell blank, and the text stream goes on where the next move puts it.
void blank_screen(ScreenCells* screen);
