// The screen and keyboard operations: the registers each request hands the BIOS.
#include "recording_bios.h"

#include "platform/screen.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the screen and keyboard operations against the recording BIOS and compares the registers
// they pass and the values they return. Most tests walk a table: a case sets the mode and
// equipment or queues a key, makes its request, and then looks up the call in the recorder's log.
// The display page lives outside the recorder and survives a reset, so the fixture puts it back to
// 0 around each test.
enum { COLOUR = 0x0020, MONOCHROME = 0x0030 };

// One request and what it must produce. The request is held as a callable because it may run only
// after the case's mode and equipment are in place.
struct RegisterCase {
    const char* request;
    int mode;
    unsigned short equipment;
    std::function<int()> call;
    int result;
    int function;  // the INT 10h function whose registers are checked
    unsigned short ax, bx, cx, dx;
};

class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page goes first and the reset second, so that any BIOS calls made by setting the
        // page are dropped from the log.
        set_display_page(0);
        reset_bios();
    }
    void TearDown() override { set_display_page(0); }

    // Starts from a fresh recorder, which also empties the log, and then overrides the mode;
    // settings made before this call are lost.
    static void use(int mode, unsigned short equipment)
    {
        reset_bios();
        bios().mode = mode;
        // Modes 0, 1, 4 and 5 are 40 columns wide, the others used here 80. Only the reported
        // width changes; the modelled screen keeps the size the reset gave it.
        bios().columns = (mode == 0 || mode == 1 || mode == 4 || mode == 5) ? 40 : 80;
        bios().equipment = equipment;
    }
};

// Rows clamp to 0-24 and columns to 0-79; a cursor line above 7 is scaled to
// the colour adapter's eight-line cell; the end line is never above 13 or below
// the start; the fill attribute is 0 in the graphics modes 4-6 and 7 otherwise;
// a line count beyond the window's height blanks it.
TEST_F(Screen, RequestsGiveTheirRegisters)
{
    const RegisterCase cases[] = {
        { "cursor at 5,12", 3, COLOUR, [] { return set_cursor_position(5, 12); }, 5 * 256 + 12,
          0x02, 0x0200, 0x0000, 0x0000, 0x050C },
        { "cursor at 30,100", 3, COLOUR, [] { return set_cursor_position(30, 100); }, 24 * 256 + 79,
          0x02, 0x0200, 0x0000, 0x0000, 0x184F },
        { "cursor at -1,-5", 3, COLOUR, [] { return set_cursor_position(-1, -5); }, 0,
          0x02, 0x0200, 0x0000, 0x0000, 0x0000 },
        { "underline, colour", 3, COLOUR, [] { return set_cursor_shape(0, 12, 13); }, 0,
          0x01, 0x0100, 0x0000, 0x0607, 0x0000 },
        { "underline, monochrome", 7, MONOCHROME, [] { return set_cursor_shape(0, 12, 13); }, 0,
          0x01, 0x0100, 0x0000, 0x0C0D, 0x0000 },
        { "hidden, colour", 3, COLOUR, [] { return set_cursor_shape(1, 0, 13); }, 1,
          0x01, 0x0100, 0x0000, 0x3007, 0x0000 },
        { "hidden, monochrome", 7, MONOCHROME, [] { return set_cursor_shape(1, 0, 13); }, 1,
          0x01, 0x0100, 0x0000, 0x300D, 0x0000 },
        { "end raised to start, colour", 3, COLOUR, [] { return set_cursor_shape(0, 9, 3); }, 0,
          0x01, 0x0100, 0x0000, 0x0404, 0x0000 },
        { "end raised to start, monochrome", 7, MONOCHROME, [] { return set_cursor_shape(0, 9, 3); }, 0,
          0x01, 0x0100, 0x0000, 0x0909, 0x0000 },
        { "lines clamped to 0-13", 7, MONOCHROME, [] { return set_cursor_shape(0, -2, 20); }, 0,
          0x01, 0x0100, 0x0000, 0x000D, 0x0000 },
        { "lines 8 and 11 scaled", 3, COLOUR, [] { return set_cursor_shape(0, 8, 11); }, 0,
          0x01, 0x0100, 0x0000, 0x0405, 0x0000 },
        { "lines up to 7 kept", 3, COLOUR, [] { return set_cursor_shape(0, 2, 7); }, 0,
          0x01, 0x0100, 0x0000, 0x0207, 0x0000 },
        { "clear, mode 3", 3, COLOUR, [] { return clear_screen(); }, 0,
          0x06, 0x0600, 0x0700, 0x0000, 0x184F },
        { "clear, mode 7", 7, MONOCHROME, [] { return clear_screen(); }, 0,
          0x06, 0x0600, 0x0700, 0x0000, 0x184F },
        { "clear, mode 4", 4, COLOUR, [] { return clear_screen(); }, 0,
          0x06, 0x0600, 0x0000, 0x0000, 0x1827 },
        { "clear, 40 columns", 1, COLOUR, [] { return clear_screen(); }, 0,
          0x06, 0x0600, 0x0700, 0x0000, 0x1827 },
        { "scroll as many lines as the window has less one", 3, COLOUR,
          [] { return scroll_window(6, 0x1E, 2, 10, 8, 20, 0); }, 0, 0x06, 0x0606, 0x1E00, 0x020A, 0x0814 },
        { "scroll more lines: blank", 3, COLOUR, [] { return scroll_window(7, 0x1E, 2, 10, 8, 20, 0); }, 0,
          0x06, 0x0600, 0x1E00, 0x020A, 0x0814 },
        { "scroll down", 3, COLOUR, [] { return scroll_window(1, 7, 0, 0, 24, 79, 1); }, 0,
          0x07, 0x0701, 0x0700, 0x0000, 0x184F },
        { "window clamped to the screen", 3, COLOUR, [] { return scroll_window(2, 7, -3, -3, 99, 99, 0); }, 0,
          0x06, 0x0602, 0x0700, 0x0000, 0x184F },
        { "bottom and right raised to top and left", 3, COLOUR,
          [] { return scroll_window(0, 7, 10, 50, 5, 40, 0); }, 0, 0x06, 0x0600, 0x0700, 0x0A32, 0x0A32 },
        { "graphics attribute clamped to 0-3", 6, COLOUR, [] { return scroll_window(1, 9, 0, 0, 24, 79, 0); }, 0,
          0x06, 0x0601, 0x0300, 0x0000, 0x184F },
        { "text attribute kept", 3, COLOUR, [] { return scroll_window(1, 0x4F, 0, 0, 24, 79, 0); }, 0,
          0x06, 0x0601, 0x4F00, 0x0000, 0x184F },
    };
    for (const RegisterCase& c : cases) {
        use(c.mode, c.equipment);
        EXPECT_EQ(c.call(), c.result) << c.request;
        // The log can hold other INT 10h calls, so the function number picks the one to check. The
        // reset in use() ensures that a match belongs to this case.
        const BiosCall* call = last_call(0x10, c.function);
        // Fatal, unlike the checks around it, because the next lines read through the pointer.
        ASSERT_NE(call, nullptr) << c.request;
        EXPECT_EQ(call->ax, c.ax) << c.request;
        EXPECT_EQ(call->bx, c.bx) << c.request;
        EXPECT_EQ(call->cx, c.cx) << c.request;
        EXPECT_EQ(call->dx, c.dx) << c.request;
    }
}

// A character key gives 1 and its code, an extended key 0 and its scan code.
TEST_F(Screen, ReadKeyTellsCharactersFromExtendedKeys)
{
    // The low byte decides: 1E61 has 61h there and gives character 97, while 4800 has 0 and gives
    // scan code 72. 00E1 has no scan code but is still a character, and must arrive as 225, not as
    // a negative number.
    const struct {
        unsigned short ax;
        int result, key;
    } cases[] = {
        { 0x1E61, 1, 97 }, { 0x1C0D, 1, 13 }, { 0x011B, 1, 27 }, { 0x4800, 0, 72 }, { 0x5000, 0, 80 },
        { 0x3B00, 0, 59 }, { 0x00E1, 1, 0xE1 },
    };
    for (const auto& c : cases) {
        reset_bios();
        // Just one key is queued, so an operation that read a second one would fail the test in
        // the recorder.
        bios().keys.push_back(c.ax);
        // No case expects -1, so a key that was never stored shows up.
        int key = -1;
        EXPECT_EQ(read_key(&key), c.result) << std::hex << c.ax;
        EXPECT_EQ(key, c.key) << std::hex << c.ax;
        const BiosCall* call = last_call(0x16);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->ax >> 8, 0x00);
    }
}

TEST_F(Screen, GetCursorPositionReadsRowAndColumn)
{
    // Row 7, column 33 comes back both through the pointers and packed in the result, 7 * 256 + 33
    // = 1825.
    bios().place_cursor(7, 33);
    int row = -1;
    int column = -1;
    EXPECT_EQ(get_cursor_position(&row, &column), 7 * 256 + 33);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 33);
    const BiosCall* call = last_call(0x10, 0x03);
    ASSERT_NE(call, nullptr);
    // The page travels in the high byte of BX and is 0 here because SetUp put it back.
    EXPECT_EQ(call->bx, 0x0000);
}

// Colour or monochrome comes from the equipment word's initial video mode.
TEST_F(Screen, VideoStateFromModeAndEquipment)
{
    int mode = -1;
    int columns = -1;
    int page = -1;
    use(7, MONOCHROME);
    EXPECT_EQ(get_video_state(&mode, &columns, &page), 0);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(columns, 80);
    EXPECT_EQ(page, 0);
    // Bits 4 and 5 hold the initial mode, and 11b means monochrome. These words have 01b, 10b, 00b
    // and again 10b with other bits set, so all four must count as colour.
    for (int equipment : { 0x0010, 0x0020, 0x0000, 0x0026 }) {
        use(1, (unsigned short)equipment);
        EXPECT_EQ(get_video_state(&mode, &columns, &page), 1) << equipment;
        EXPECT_EQ(columns, 40);
    }
}

// The page stays 0 on monochrome and outside the text modes; the 80-column
// modes have pages 0-3, the 40-column ones 0-7. The cursor operations use it.
TEST_F(Screen, DisplayPageClampedByMode)
{
    const struct {
        int mode;
        unsigned short equipment;
        // The page asked for and the page that must remain: 5 in mode 3 is held to 3, 9 in mode 0
        // to 7, and -1 rises to 0.
        int page, kept;
    } cases[] = {
        { 7, MONOCHROME, 2, 0 }, { 3, COLOUR, 2, 2 }, { 3, COLOUR, 5, 3 }, { 2, COLOUR, -1, 0 },
        { 1, COLOUR, 5, 5 },     { 0, COLOUR, 9, 7 }, { 4, COLOUR, 1, 0 },
    };
    for (const auto& c : cases) {
        // This resets the recorder but not the page, so each case after the first starts from the
        // page the previous one kept.
        use(c.mode, c.equipment);
        EXPECT_EQ(set_display_page(c.page), c.kept) << c.mode << " " << c.page;
        EXPECT_EQ(current_display_page(), c.kept);
    }
    use(3, COLOUR);
    set_display_page(2);
    set_cursor_position(1, 1);
    // Page 2 must appear in BH, hence 0200 in BX.
    EXPECT_EQ(last_call(0x10, 0x02)->bx, 0x0200);
}

}  // namespace
