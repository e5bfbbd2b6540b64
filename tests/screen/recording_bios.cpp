// The recording BIOS and console writer that the screen tests link in place of a back-end.
#include "recording_bios.h"

#include "platform/bios.h"
#include "platform/display.h"
#include "platform/console.h"

#include <cstdio>
#include <gtest/gtest.h>

// Stands in for the PC's video, equipment and keyboard interrupts and for the console, so that a
// test can set up a state, run the program and read back what it asked for. call_bios logs the
// registers, then answers from the one shared recorder; console_write draws text on the modelled
// screen at the same cursor. reset_bios has to come first, since a fresh recorder has no screen
// rows.
RecordingBios& bios()
{
    static RecordingBios recorder;
    return recorder;
}

void reset_bios()
{
    bios() = RecordingBios{};
    // The new recorder says 25 rows but its screen is still empty; without this, the first
    // character written would index a row that does not exist.
    bios().resize(25, 80);
}

void RecordingBios::resize(int to_rows, int to_columns)
{
    rows = to_rows;
    columns = to_columns;
    screen.assign((size_t)rows, std::string((size_t)columns, '.'));
}

void RecordingBios::place_cursor(int at_row, int at_column)
{
    row = at_row;
    column = at_column;
}

std::string RecordingBios::text_at(int at_row, int at_column, int length) const
{
    return screen.at(at_row).substr(at_column, length);
}

// Searches from the newest call back; a negative function matches any. The pointer leads into the
// call log, so it is good only until the next BIOS call or reset.
const BiosCall* last_call(int number, int function)
{
    const std::vector<BiosCall>& calls = bios().calls;
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->number == number && (function < 0 || (call->ax >> 8) == function))
            return &*call;
    return nullptr;
}

static std::string hex_word(unsigned short value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

static void answer_video(RecordingBios& b, unsigned short* ax, unsigned short* bx, unsigned short* cx,
                         unsigned short* dx)
{
    switch (*ax >> 8) {
    case 0x01:
        b.cursor_shape = *cx;
        b.events.push_back("shape " + hex_word(*cx));
        break;
    case 0x02:
        b.place_cursor(*dx >> 8, *dx & 0xFF);
        b.events.push_back("goto " + std::to_string(b.row) + "," + std::to_string(b.column));
        break;
    case 0x03:
        *cx = b.cursor_shape;
        *dx = (unsigned short)((b.row << 8) | b.column);
        break;
    case 0x06:
    case 0x07:
        // AL = 0 blanks the window from CH,CL to DH,DL inclusive, cut to the screen's size; other
        // line counts leave the modelled text where it is.
        if ((*ax & 0xFF) == 0)  // a blanked window
            for (int r = *cx >> 8; r <= (*dx >> 8) && r < b.rows; r++)
                for (int c = *cx & 0xFF; c <= (*dx & 0xFF) && c < b.columns; c++)
                    b.screen[(size_t)r][(size_t)c] = '.';
        break;
    case 0x0F:
        *ax = (unsigned short)((b.columns << 8) | b.mode);
        *bx = 0;
        break;
    default:
        break;
    }
}

int screen_rows(void)
{
    return bios().rows;
}

bool indicator_follows_line(void)
{
    return bios().indicator_follows_line;
}

bool indicators_as_text(void)
{
    return bios().indicators_as_text;
}

int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
              unsigned short* flags)
{
    RecordingBios& b = bios();
    // Logged before the answer overwrites the registers, so tests see what the program passed.
    b.calls.push_back({ number, *ax, *bx, *cx, *dx });
    switch (number) {
    case 0x10:
        answer_video(b, ax, bx, cx, dx);
        break;
    case 0x11:
        *ax = b.equipment;
        break;
    case 0x16:
        b.events.push_back("key");
        // Kept per key read, because the shape may change again before the test looks.
        b.shapes_while_waiting.push_back(b.cursor_shape);
        if (b.keys.empty()) {
            ADD_FAILURE() << "a key was read after the scripted keys ran out";
            *ax = 0x011B;  // ESC, so that the chooser ends
        } else {
            *ax = b.keys.front().ax;
            *dx = b.keys.front().dx;
            b.keys.pop_front();
        }
        break;
    default:
        break;
    }
    *flags = 0;
    return 0;
}

// Each byte lands at the cursor and moves it on; a line feed goes to column 0
// of the next row.
void console_write(const char* text, int length)
{
    RecordingBios& b = bios();
    std::string bytes(text, (size_t)length);
    b.output += bytes;
    b.events.push_back("text " + bytes);
    for (char c : bytes) {
        if (c == '\n') {
            b.row++;
            b.column = 0;
            continue;
        }
        // Text past the edge stays in the output but not on the screen; nothing wraps or scrolls.
        if (b.row < b.rows && b.column < b.columns)
            b.screen[b.row][b.column] = c;
        b.column++;
    }
}
