// The PC BIOS's video (10h), equipment (11h) and keyboard (16h) requests
// answered over a long-name host's text screen (text_screen.h): what each
// such back-end's call_bios hands on.
#pragma once

// The next keystroke as INT 16h 00h gives its AX word, waiting as long as it
// takes; with a SCAN_MOUSE_PRESS, the cell in *dx as INT 10h 03h gives the
// cursor's.
using KeystrokeReader = unsigned short (*)(unsigned short* dx);

// call_bios (platform/bios.h) over the text screen and read_keystroke. The
// BIOS itself keeps nothing but the cursor's scan lines, which a host's
// screen has no use for.
int answer_bios_call(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx, unsigned short* dx,
                     unsigned short* flags, KeystrokeReader read_keystroke);

// Whether the request in ax and cx shows the cursor (INT 10h 01h with lines
// that are not hidden): the end of the keyboard's raw stretch.
bool request_shows_cursor(unsigned short ax, unsigned short cx);
