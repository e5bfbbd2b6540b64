// The screen's size from the console window, wherever the window stands in
// the console's buffer and whatever its size.
#include "console_screen.h"

#include <gtest/gtest.h>

// The window is the screen, not the buffer: a window of 80 x 25 low in a
// buffer of thousands of rows is an 80 x 25 screen. Sizes outside what the
// list needs and what the BIOS's bytes address are taken to their bounds.
TEST(WindowScreenSize, IsTheWindowsWithinItsBounds)
{
    const struct {
        SMALL_RECT window;
        int rows;
        int columns;
    } cases[] = {
        { { 0, 0, 79, 24 }, 25, 80 },
        { { 0, 8975, 79, 8999 }, 25, 80 },
        { { 10, 100, 141, 149 }, 50, 132 },
        { { 0, 0, 39, 9 }, 10, 40 },
        { { 0, 0, 19, 4 }, 10, 40 },
        { { 0, 0, 299, 299 }, 255, 255 },
    };
    for (const auto& c : cases) {
        ScreenSize size = window_screen_size(c.window);
        EXPECT_EQ(size.rows, c.rows) << c.window.Top << "," << c.window.Bottom;
        EXPECT_EQ(size.columns, c.columns) << c.window.Left << "," << c.window.Right;
    }
}
