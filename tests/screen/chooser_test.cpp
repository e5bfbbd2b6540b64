// The chooser over scripted keystrokes: which index each key sequence chooses, and what it draws.
#include "recording_bios.h"

#include "presentation/chooser.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Keystrokes as INT 16h gives them: scan code high, character low.
constexpr unsigned short UP = 0x4800;
constexpr unsigned short DOWN = 0x5000;
constexpr unsigned short LEFT = 0x4B00;
constexpr unsigned short F1 = 0x3B00;
constexpr unsigned short ENTER = 0x1C0D;
constexpr unsigned short SCREEN_RESIZED = 0xFE00;
constexpr unsigned short ESC = 0x011B;
constexpr unsigned short SPACE = 0x3920;
constexpr unsigned short TAB = 0x0F09;
constexpr unsigned short BACKSPACE = 0x0E08;

const char left_indicator[] = "\xDB\xDB\xDB \x10";
const char right_indicator[] = "\x11 \xDB\xDB\xDB";
const int first_row = 5;

// A press of the mouse's button on a row, as the POSIX BIOS reports it: the
// cell in DX. Column 3 on every row.
Keystroke press(int row)
{
    return Keystroke(0xFD00, (unsigned short)(row << 8 | 3));
}

// A character key as the BIOS gives it; the scan code does not matter here.
unsigned short character(char c)
{
    return (unsigned short)(unsigned char)c;
}

// Fifteen files with names of the PC's width, the list's own texts drawn by the listing.
const RecencyList files = [] {
    RecencyList list{};
    list.count = 15;
    for (DirEntry& entry : list.entries)
        std::snprintf(entry.name, sizeof entry.name, "FILE%02d.TXT", (int)(&entry - list.entries));
    return list;
}();

class Chooser : public ::testing::Test {
protected:
    void SetUp() override { reset_bios(); }

    // Runs the chooser for count lines from first_row, the cursor below the
    // list as the listing leaves it.
    static int choose(int count, std::initializer_list<Keystroke> keys)
    {
        reset_bios();
        bios().keys.assign(keys.begin(), keys.end());
        bios().place_cursor(first_row + count, 0);
        int newest = 0;
        int chosen = choose_entry(&files, count, first_row, &newest);
        EXPECT_TRUE(bios().keys.empty()) << "keys left over";
        return chosen;
    }

    static void expect_indicators_on(int row)
    {
        EXPECT_EQ(bios().text_at(row, 0, 5), left_indicator) << "row " << row;
        EXPECT_EQ(bios().text_at(row, 68, 5), right_indicator) << "row " << row;
    }

    static void expect_erased(int row)
    {
        EXPECT_EQ(bios().text_at(row, 0, 5), "     ") << "row " << row;
        EXPECT_EQ(bios().text_at(row, 68, 5), "     ") << "row " << row;
    }

    static void expect_untouched(int row)
    {
        EXPECT_EQ(bios().text_at(row, 0, 5), ".....") << "row " << row;
        EXPECT_EQ(bios().text_at(row, 68, 5), ".....") << "row " << row;
    }
};

// The line on first_row + k, lettered A + k, shows index count - 1 - k; the
// indicators start on the bottom line, the newest file.
TEST_F(Chooser, KeysChooseIndices)
{
    const struct {
        const char* keys_pressed;
        int count;
        std::initializer_list<Keystroke> keys;
        int chosen;
    } cases[] = {
        { "ENTER at once", 5, { ENTER }, 0 },
        { "one file: up, down, ENTER", 1, { UP, DOWN, ENTER }, 0 },
        { "one file: A", 1, { character('A') }, 0 },
        { "one file: a", 1, { character('a') }, 0 },
        { "one file: B ignored", 1, { character('B'), ENTER }, 0 },
        { "fifteen files: 14 ups", 15, { UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, ENTER }, 14 },
        { "fifteen files: 15 ups", 15,
          { UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, ENTER }, 14 },
        { "fifteen files: 15 ups, one down", 15,
          { UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, UP, DOWN, ENTER }, 13 },
        { "three files: c", 3, { character('c') }, 0 },
        { "three files: C", 3, { character('C') }, 0 },
        { "three files: d ignored, then A", 3, { character('d'), character('A') }, 2 },
        { "five files: up, up, down", 5, { UP, UP, DOWN, ENTER }, 1 },
        { "five files: down at the bottom", 5, { DOWN, UP, ENTER }, 1 },
        { "fifteen files: O", 15, { character('o') }, 0 },
        { "fifteen files: P ignored", 15, { character('P'), character('A') }, 14 },
        { "ESC", 5, { ESC }, CHOICE_CANCEL },
        { "ESC after moving", 5, { UP, UP, ESC }, CHOICE_CANCEL },
        { "a letter after moving", 5, { UP, character('e') }, 0 },
        { "a press on a line marks it", 5, { press(first_row + 1), ENTER }, 3 },
        { "a press on the line marked at the start marks it", 5, { press(first_row + 4), UP, ENTER }, 1 },
        { "a second press on the line a press marked takes it", 5, { press(first_row + 4), press(first_row + 4) }, 0 },
        { "a press on the line the arrows marked marks it", 5, { UP, press(first_row + 3), DOWN, ENTER }, 0 },
        { "two presses on a line take it", 5, { press(first_row), press(first_row) }, 4 },
        { "presses off the list do nothing", 5,
          { press(first_row - 1), press(first_row + 5), press(0), press(24), ENTER }, 0 },
        { "keys that mean nothing", 3,
          { character('1'), SPACE, TAB, BACKSPACE, LEFT, F1, character('@'), character('['), character('`'),
            (unsigned short)0xE1, (unsigned short)0xC1, ENTER },
          0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose(c.count, c.keys), c.chosen) << c.keys_pressed;
}

// The indicators move with the arrows: erased where they were, drawn on the
// new row, at columns 0 and 68; the rows they never reach stay as they were.
TEST_F(Chooser, IndicatorsDrawnAndErased)
{
    choose(5, { UP, UP, DOWN, ENTER });
    expect_indicators_on(first_row + 3);
    expect_erased(first_row + 4);
    expect_erased(first_row + 2);
    expect_untouched(first_row + 1);
    expect_untouched(first_row);

    choose(3, { DOWN, UP, UP, UP, ESC });
    expect_indicators_on(first_row);
    expect_erased(first_row + 1);
    expect_erased(first_row + 2);
}

// Each pass hides the cursor and draws on the indicator row before it waits.
TEST_F(Chooser, EachPassHidesTheCursorAndDraws)
{
    choose(2, { UP, ENTER });
    const std::vector<std::string> expected = {
        "shape 3007", "goto 6,0", std::string("text ") + left_indicator, "goto 6,68",
        std::string("text ") + right_indicator, "key",
        "goto 6,0", "text      ", "goto 6,68", "text      ",
        "goto 5,0", std::string("text ") + left_indicator, "goto 5,68", std::string("text ") + right_indicator,
        "shape 3007", "goto 5,0", std::string("text ") + left_indicator, "goto 5,68",
        std::string("text ") + right_indicator, "key",
    };
    const std::vector<std::string>& events = bios().events;
    // The three prompt lines come first.
    ASSERT_GE(events.size(), 3 + expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin() + 3, events.begin() + 3 + (long)expected.size()), expected);
    for (unsigned short shape : bios().shapes_while_waiting)
        EXPECT_EQ(shape, 0x3007);
}

// The prompt follows the list; afterwards the cursor is back below it, shown
// as the underline, for a choice and for the cancel alike.
TEST_F(Chooser, PromptAndTheCursorAfterwards)
{
    for (unsigned short last_key : { ENTER, ESC, character('b') }) {
        choose(4, { UP, last_key });
        const std::string prompt = "\nPress a letter to select a file from the list, <ESC> to exit, or\n"
                                   "<ENTER> to select the file pointed to by the select indicators\n";
        EXPECT_EQ(bios().output.substr(0, prompt.size()), prompt);
        const int end_row = first_row + 4 + 3;
        const std::vector<std::string>& events = bios().events;
        ASSERT_GE(events.size(), 3u);
        const std::vector<std::string> tail(events.end() - 3, events.end());
        EXPECT_EQ(tail, (std::vector<std::string>{ "goto " + std::to_string(end_row) + ",0", "text \n",
                                                   "shape 0607" }));
        EXPECT_EQ(bios().row, end_row + 1);
        EXPECT_EQ(bios().column, 0);
        EXPECT_EQ(bios().cursor_shape, 0x0607);
    }
}

// A press moves the indicators as the arrows do.
TEST_F(Chooser, PressMovesTheIndicators)
{
    choose(5, { press(first_row + 1), press(first_row + 3), ESC });
    expect_indicators_on(first_row + 3);
    expect_erased(first_row + 1);
    expect_erased(first_row + 4);
    expect_untouched(first_row + 2);
}

// Where the screen shows text alone, nothing is drawn: the marked line is
// written again below the prompt, and again after each move, and the cursor
// ends below the last of them.
TEST_F(Chooser, MarkAsTextOnAScreenOfTextAlone)
{
    reset_bios();
    bios().indicators_as_text = true;
    bios().keys.assign({ UP, UP, DOWN, UP, ENTER });
    bios().place_cursor(first_row + 3, 0);
    int newest = 0;
    EXPECT_EQ(choose_entry(&files, 3, first_row, &newest), 2);
    std::vector<std::string> written;
    for (size_t at = 0, end; (end = bios().output.find('\n', at)) != std::string::npos; at = end + 1)
        written.push_back(bios().output.substr(at, end - at));
    ASSERT_EQ(written.size(), 3u + 5u + 1u) << bios().output;
    const char* marks[] = { "    > C --  FILE00.TXT ", "    > B --  FILE01.TXT ", "    > A --  FILE02.TXT ",
                            "    > B --  FILE01.TXT ", "    > A --  FILE02.TXT " };
    for (size_t k = 0; k < 5; k++)
        EXPECT_EQ(written[3 + k].rfind(marks[k], 0), 0u) << written[3 + k];
    EXPECT_EQ(written.back(), "");
    for (const std::string& event : bios().events)
        EXPECT_EQ(event.find("\xDB"), std::string::npos) << event;
    EXPECT_EQ(bios().row, first_row + 3 + 3 + 5 + 1);
}

// On a monochrome adapter the same shapes come out unscaled.
// A new screen size ends the wait with the file the indicators were on, and
// the next wait starts on that file again (line A where it is no longer shown).
TEST_F(Chooser, ScreenChangeKeepsTheMarkedFile)
{
    reset_bios();
    bios().keys.assign({ UP, UP, SCREEN_RESIZED });
    bios().place_cursor(first_row + 5, 0);
    int marked = 0;
    EXPECT_EQ(choose_entry(&files, 5, first_row, &marked), CHOICE_SCREEN_CHANGED);
    EXPECT_EQ(marked, 2);

    reset_bios();
    bios().keys.assign({ ENTER });
    bios().place_cursor(first_row + 5, 0);
    EXPECT_EQ(choose_entry(&files, 5, first_row, &marked), 2);
    expect_indicators_on(first_row + 2);

    reset_bios();
    bios().keys.assign({ ENTER });
    bios().place_cursor(first_row + 2, 0);
    marked = 4;
    EXPECT_EQ(choose_entry(&files, 2, first_row, &marked), 1);
}

TEST_F(Chooser, MonochromeCursorShapes)
{
    reset_bios();
    bios().mode = 7;
    bios().equipment = 0x0030;
    bios().keys.push_back(ENTER);
    bios().place_cursor(6, 0);
    int newest = 0;
    EXPECT_EQ(choose_entry(&files, 1, 5, &newest), 0);
    EXPECT_EQ(bios().shapes_while_waiting, std::vector<unsigned short>{ 0x300D });
    EXPECT_EQ(bios().cursor_shape, 0x0C0D);
}

// The right indicator stands at column 68 on the PC's screen whatever the
// line; a terminal's screen moves it past a line that would reach under it.
TEST_F(Chooser, RightIndicatorColumn)
{
    const struct {
        bool follows_line;
        long size;
        unsigned short attribute;
        int column;
    } cases[] = {
        {false, 12345678, 0x20, 68},
        {false, 123456789, 0x20, 68},
        {false, 1234567890, 0x20, 68},
        {true, 12345678, 0x20, 68},
        {true, 123456789, 0x20, 68},
        {true, 1234567890, 0x20, 69},
        {true, 1234567890, 0x00, 68},
    };
    for (const auto& c : cases) {
        reset_bios();
        bios().indicator_follows_line = c.follows_line;
        RecencyList one{};
        one.count = 1;
        std::snprintf(one.entries[0].name, sizeof one.entries[0].name, "BIG.DAT");
        one.entries[0].size = c.size;
        one.entries[0].attribute = c.attribute;
        bios().keys.push_back(ENTER);
        bios().place_cursor(first_row + 1, 0);
        int newest = 0;
        choose_entry(&one, 1, first_row, &newest);
        EXPECT_EQ(bios().text_at(first_row, c.column, 5), right_indicator) << c.size << " " << c.follows_line;
    }
}

}  // namespace
