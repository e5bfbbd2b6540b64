// A PC BIOS and console that record what the program asks of them, over a
// modelled screen (80 x 25 unless a test sets another size) with a cursor, a video mode and a queue
// of keystrokes.
#pragma once

#include <deque>
#include <string>
#include <vector>

struct BiosCall {
    int number;
    unsigned short ax, bx, cx, dx;  // as the program handed them in
};

// A keystroke as INT 16h gives it: AX, and DX where the BIOS tells a cell with it.
struct Keystroke {
    Keystroke(unsigned short key_ax, unsigned short key_dx = 0) : ax(key_ax), dx(key_dx) {}
    unsigned short ax;
    unsigned short dx;
};

struct RecordingBios {
    int mode = 3;
    int columns = 80;
    int rows = 25;
    bool indicator_follows_line = false;  // the PC's screen keeps it at its column
    bool indicators_as_text = false;      // the screen draws them
    unsigned short equipment = 0x0020;  // initial video mode 10b: 80 x 25 colour
    int row = 0;
    int column = 0;
    unsigned short cursor_shape = 0x0607;
    std::deque<Keystroke> keys;
    std::vector<BiosCall> calls;
    // One line per cursor move, shape change, key read and written text:
    // "goto 9,68", "shape 3007", "key", "text <bytes>".
    std::vector<std::string> events;
    std::string output;               // every byte written, in order
    std::vector<std::string> screen;  // rows of columns bytes, '.' where nothing was written
    std::vector<unsigned short> shapes_while_waiting;

    void place_cursor(int at_row, int at_column);
    void resize(int to_rows, int to_columns);  // a screen blank at the new size
    std::string text_at(int at_row, int at_column, int length) const;
};

// The one recorder that call_bios and console_write feed; reset before each test.
RecordingBios& bios();
void reset_bios();

// The last recorded call of an interrupt and, for INT 10h, of one function.
const BiosCall* last_call(int number, int function = -1);
