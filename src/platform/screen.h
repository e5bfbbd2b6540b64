// Screen and keyboard services over call_bios, the same for every back-end: the
// core's one way to the screen and the keys. Rows and columns count from 0 at
// the top left.
#pragma once

// Stores the video mode, its columns and the active display page. 1 for a
// colour adapter, 0 for monochrome, as the equipment word tells.
int get_video_state(int* mode, int* columns, int* page);

// Blanks the whole screen in the mode's text attribute. Always 0.
int clear_screen(void);

// Scrolls the window (its corners included, clamped to the screen) up, for a
// direction of 0, or down by lines; 0 lines, fewer than none, or the window's
// height or more, blank it. In the graphics modes the attribute is a colour from 0 to 3.
// Always 0.
int scroll_window(int lines, int attribute, int top, int left, int bottom, int right, int direction);

// Places the cursor, clamped to the screen (at least the PC's 80 x 25), on the
// active page. row x 256 + column as placed.
int set_cursor_position(int row, int column);

// Stores where the cursor stands on the active page. row x 256 + column.
int get_cursor_position(int* row, int* column);

// Sets the cursor's scan lines, given for the 14-line monochrome cell and
// scaled to the colour adapter's eight; hide makes it invisible, and showing
// it ends the keyboard's raw stretch (see call_bios). Returns hide.
int set_cursor_shape(bool hide, int start, int end);

// Waits for one keystroke. 1 and its character code, or 0 and the scan code
// of an extended key (SCAN_UP, SCAN_DOWN, and the codes of bios.h that no PC
// key gives).
int read_key(int* key);

// As read_key, with the cell that a SCAN_MOUSE_PRESS names in row and column.
int read_event(int* key, int* row, int* column);

// Makes page the active display page, kept to the pages the mode has: page 0
// on a monochrome adapter and outside the text modes 0 to 3; four in the
// 80-column modes, eight in the 40-column ones. The page made active.
int set_display_page(int page);

// The active display page, where the cursor operations place and read it.
int current_display_page(void);

// The text screen's rows and columns: the PC's 80 x 25, or the terminal's.
void get_screen_size(int* rows, int* columns);

enum {
    SCAN_UP = 72,
    SCAN_DOWN = 80,
    KEY_ENTER = 13,
    KEY_ESC = 27,
};
