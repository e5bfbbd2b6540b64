// The one way down to the PC BIOS, which each back-end answers.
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
//
// The keyboard is raw from an INT 16h 00h request until INT 10h 01h next shows
// the cursor: a host whose keys come through a line discipline (a terminal)
// takes them one at a time, unechoed, and reports the mouse, only in that
// stretch, and leaves the keyboard as the user had it outside it. The chooser
// hides the cursor before it waits for its first key and shows it once the
// choice is made.
int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx,
              unsigned short* dx, unsigned short* flags);
