// The one way down to the PC BIOS, which each back-end answers, and what it does not report of the screen.
#pragma once

// Issues interrupt number (10h to 1Fh) with AX, BX, CX and DX, and stores them
// back with the flags after it. The flags word, or -1 for any other number,
// in which case nothing is issued and no word is touched.
int call_bios(int number, unsigned short* ax, unsigned short* bx, unsigned short* cx,
              unsigned short* dx, unsigned short* flags);

// The rows of the text screen, which the PC's video modes do not report: the
// PC's 25, or as many as the terminal has. The columns come from INT 10h 0Fh.
int screen_rows(void);

// 1 when the right select indicator moves past a list line that would reach
// under it (a terminal's screen); 0 where it keeps its column whatever the
// line (the PC's screen, as DOS always drew it).
int indicator_follows_line(void);
