// Screen and keyboard services over call_bios: written once for every back-end.
#pragma once

extern int display_page;

int get_video_state(int* mode, int* columns, int* page);
int clear_screen(void);
int scroll_window(int lines, int attribute, int top, int left, int bottom, int right, int direction);
int set_cursor_position(int row, int column);
int get_cursor_position(int* row, int* column);
int set_cursor_shape(bool hide, int start, int end);
int read_key(int* key);
int read_event(int* key, int* row, int* column);
int set_display_page(int page);

// The text screen's rows and columns: the PC's 80 x 25, or the terminal's.
void get_screen_size(int* rows, int* columns);

enum {
    SCAN_UP = 72,
    SCAN_DOWN = 80,
    KEY_ENTER = 13,
    KEY_ESC = 27,
};
