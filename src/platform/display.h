// What a back-end tells of its screen that the PC's BIOS does not report: each back-end supplies these.
#pragma once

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
