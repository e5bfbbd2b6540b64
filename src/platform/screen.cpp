// Screen and keyboard services over call_bios.
#include "platform/screen.h"
#include "platform/bios.h"

int display_page = 0;

int get_video_state(int*, int*, int*) { return 1; }
int clear_screen(void) { return 0; }
int scroll_window(int, int, int, int, int, int, int) { return 0; }
int set_cursor_position(int row, int column) { return row * 256 + column; }
int get_cursor_position(int* row, int* column) { *row = 0; *column = 0; return 0; }
int set_cursor_shape(int hide, int, int) { return hide; }
int read_key(int* key) { *key = 27; return 1; }
int set_display_page(int page) { return page; }
