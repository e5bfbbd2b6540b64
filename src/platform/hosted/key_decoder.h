// Terminal bytes decoded into PC keys: the AX word of INT 16h function 00h,
// and the terminal's mouse reports made keys of the same kind.
#pragma once

#include "platform/bios.h"

enum {
    NO_BYTE = -1,       // none came within the wait
    END_OF_BYTES = -2,  // the input has ended
    WOKEN = -3,         // the wait for a key was ended by news from elsewhere
};

enum : unsigned short {
    ESC_KEY_WORD = 0x011B,
    ENTER_KEY_WORD = 0x1C0D,
    // Sequences and Alt keys that no PC key matches: an extended key no caller uses.
    UNUSED_KEY_WORD = 0xFF00,
    // No key at all: the screen changed its size while a key was awaited.
    SCREEN_RESIZED_WORD = SCAN_SCREEN_RESIZED << 8,
    // The mouse's first button pressed on a cell of the screen.
    MOUSE_PRESS_WORD = SCAN_MOUSE_PRESS << 8,
};

// The cell a mouse button was pressed on, counted from 0 at the top left.
struct MouseCell {
    int row;
    int column;
};

// How long after an ESC the rest of a key's sequence may come, in
// milliseconds: ESCDELAY from the environment, as ncurses reads it, or 100.
int escape_wait_ms();

// Where decode_key takes its bytes from.
class ByteSource {
public:
    // The next byte (0-255), NO_BYTE when none came within wait_ms
    // milliseconds (a negative wait waits as long as it takes), END_OF_BYTES,
    // or WOKEN when a wait as long as it takes was ended without a byte.
    virtual int next_byte(int wait_ms) = 0;

protected:
    ~ByteSource() = default;
};

// Reads the bytes of one keystroke and returns its AX word: scan code in the
// high byte, character in the low one, 0 there for an extended key. Waits for
// the first byte as long as it takes, but never long for the rest of a
// sequence; the end of the input reads as ESC, and a wait ended by WOKEN as
// SCREEN_RESIZED_WORD. A mouse report (SGR 1006, or the older X10 form) is a
// key too: the wheel turned up or down is the up or down arrow, the first
// button pressed MOUSE_PRESS_WORD with its cell stored in *press; any other
// report reads as UNUSED_KEY_WORD.
unsigned short decode_key(ByteSource& source, MouseCell* press = nullptr);
