// The one way down to the PC BIOS, which each back-end answers, and what it does not report of the screen.
#pragma once

// The BIOS requests the program makes: interrupts, and the function in AH.
enum {
    VIDEO_INTERRUPT = 0x10,
    EQUIPMENT_INTERRUPT = 0x11,
    KEYBOARD_INTERRUPT = 0x16,
    SET_CURSOR_SHAPE = 0x01,
    SET_CURSOR_POSITION = 0x02,
    GET_CURSOR_POSITION = 0x03,
    SCROLL_UP = 0x06,
    SCROLL_DOWN = 0x07,
    GET_VIDEO_MODE = 0x0F,
    READ_KEYSTROKE = 0x00,
};

// The scan codes of keystrokes that no PC key gives: what INT 16h 00h answers
// on a host that has more to tell while a key is awaited.
enum {
    // The screen changed its size while a key was awaited, and what it showed is gone.
    SCAN_SCREEN_RESIZED = 0xFE,
    // The mouse's button pressed on the screen, at the row and column given in
    // DX as INT 10h 03h gives the cursor's. The PC's BIOS never reports it.
    SCAN_MOUSE_PRESS = 0xFD,
};

// Issues interrupt number (10h to 1Fh) with AX, BX, CX and DX, and stores them
// back with the flags after it. The flags word, or -1 for any other number,
// in which case nothing is issued and no word is touched.
int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx,
              unsigned short* dx, unsigned short* flags);

// The rows of the text screen, which the PC's video modes do not report: the
// PC's 25, or as many as the terminal has. The columns come from INT 10h 0Fh.
int screen_rows(void);

// Whether the right select indicator moves past a list line that would reach
// under it (a terminal's screen), or keeps its column whatever the line (the
// PC's screen, as DOS always drew it).
bool indicator_follows_line(void);

// Whether the screen shows text alone to someone watching it (a terminal that
// takes no cursor moves): the select indicators then cannot be drawn, and the
// chooser writes the marked line again instead. The PC's screen draws them;
// output that is no screen at all shows neither.
bool indicators_as_text(void);
