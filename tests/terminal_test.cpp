// The terminal beneath the interactive run: the BIOS's refusals, the screen's cells, and the real
// binary on a real terminal (tmux at 80 x 25) and with its output redirected.
#include "platform/bios.h"
#include "screen_cells.h"
#include "support/fixture.h"
#include "support/terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <cstring>
#include <fcntl.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

TEST(TerminalBios, RefusesInterruptsOutsideItsRange)
{
    for (int number : {0x21, 0x0F, 0x20, -1}) {
        unsigned short ax = 0x0F00, bx = 0x1111, cx = 0x2222, dx = 0x3333, flags = 0x4444;
        EXPECT_EQ(call_bios(number, &ax, &bx, &cx, &dx, &flags), -1) << number;
        EXPECT_EQ(ax, 0x0F00);
        EXPECT_EQ(bx, 0x1111);
        EXPECT_EQ(cx, 0x2222);
        EXPECT_EQ(dx, 0x3333);
        EXPECT_EQ(flags, 0x4444);
    }
}

// The screen's cells follow the bytes as a terminal shows them.
std::string row_text(const ScreenCells& cells, int row)
{
    std::string text;
    for (int column = 0; column < cells.size.columns; column++) {
        const Cell& cell = cell_at(cells, Position{row, column});
        text += cell.text;
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ScreenCells, FollowTheTextAsATerminalShowsIt)
{
    struct Case {
        std::string text;
        Position cursor;
        std::vector<std::string> rows;  // from the top
    } cases[] = {
        {"ab\r\ncd", {1, 2}, {"ab", "cd"}},
        {"ab\bc\tx", {0, 9}, {"ac      x"}},
        // The last column keeps the cursor until the next character wraps it.
        {std::string(80, 'x'), {0, 79}, {std::string(80, 'x'), ""}},
        {std::string(80, 'x') + "y", {1, 1}, {std::string(80, 'x'), "y"}},
        {"\xE2\x96\x88z", {0, 2}, {"\u2588z"}},
        {"\033[2J?", {0, 4}, {"[2J?"}},
        // A line feed on the bottom row moves the whole screen up.
        {"top\nnext" + std::string(24, '\n'), {24, 0}, {"next", ""}},
        // A wide character takes two columns, a combining one joins the
        // character before the cursor; at a line's start there is none.
        {"\u65E5\u672Cx", {0, 5}, {"\u65E5\u672Cx"}},
        {"e\u0301x", {0, 2}, {"e\u0301x"}},
        {"\u0301a", {0, 1}, {"a"}},
        // A wide character wraps at once when one column is left; ending in
        // the last one, it leaves the wrap pending, and a mark still joins it.
        {std::string(79, 'x') + "\u65E5", {1, 2}, {std::string(79, 'x'), "\u65E5"}},
        {std::string(78, 'x') + "\u65E5\u0301", {0, 79}, {std::string(78, 'x') + "\u65E5\u0301", ""}},
        // Writing over either column of a wide character blanks the other.
        {"\u65E5\u672C\ry", {0, 1}, {"y \u672C"}},
        {"\u65E5\u672C\by", {0, 4}, {"\u65E5 y"}},
        {"\u65E5\u672C\r\u00E9\u00E9\u00E9", {0, 3}, {"\u00E9\u00E9\u00E9"}},
    };
    for (const Case& c : cases) {
        ScreenCells cells;
        reset_cells(&cells, ScreenSize{25, 80});
        follow_text(&cells, c.text.data(), (int)c.text.size());
        EXPECT_EQ(cells.cursor.row, c.cursor.row) << c.text;
        EXPECT_EQ(cells.cursor.column, c.cursor.column) << c.text;
        for (size_t row = 0; row < c.rows.size(); row++)
            EXPECT_EQ(row_text(cells, (int)row), c.rows[row]) << c.text;
    }
}

// The screen the program draws is cut at its edge by display columns: a
// character that would pass the last column is dropped with the rest of its
// line, never wrapped; the next line starts whole.
TEST(ScreenCells, CutAtTheEdgeByDisplayColumns)
{
    std::string wide;
    for (int k = 0; k < 20; k++)
        wide += "\u65E5";
    const std::string x39(39, 'x');
    struct Case {
        std::string text;
        std::string kept;
        std::vector<std::string> rows;
    } cases[] = {
        {wide + "\u672Cz\u0301", wide, {wide, ""}},
        {x39 + "\u65E5z", x39, {x39, ""}},
        {x39 + "\u65E5\nnext", x39 + "\nnext", {x39, "next"}},
        {x39 + "y\u0301z", x39 + "y\u0301", {x39 + "y\u0301", ""}},
    };
    for (const Case& c : cases) {
        ScreenCells cells;
        reset_cells(&cells, ScreenSize{10, 40});
        cells.cut_at_edge = true;
        std::string kept;
        follow_text(&cells, c.text.data(), (int)c.text.size(), &kept);
        EXPECT_EQ(kept, c.kept) << c.text;
        for (size_t row = 0; row < c.rows.size(); row++)
            EXPECT_EQ(row_text(cells, (int)row), c.rows[row]) << c.text;
    }
}

// A row is drawn again in the runs it was first drawn in: from each place the
// cursor was moved to, so a terminal that gives a character other columns
// shows the row as before. After a clear the blanks that end a run are left
// out; a window that starts behind a wide character starts after it.
TEST(ScreenCells, RowsAreDrawnAgainInTheRunsTheyWereDrawnIn)
{
    ScreenCells cells;
    reset_cells(&cells, ScreenSize{25, 80});
    const std::string line = "      A --  \u65E5\u672C.txt  Thu";
    follow_text(&cells, line.data(), (int)line.size());
    const std::string left = "\u2588\u2588\u2588 \u25BA";
    const std::string right = "\u25C4 \u2588\u2588\u2588";
    place_cursor(&cells, 0, 0);
    follow_text(&cells, left.data(), (int)left.size());
    place_cursor(&cells, 0, 68);
    follow_text(&cells, right.data(), (int)right.size());

    auto runs = [&](int from, int to, bool after_clear) {
        std::vector<std::pair<int, std::string>> found;
        for (const RowRun& run : row_runs(cells, 0, from, to, after_clear))
            found.emplace_back(run.column, run.text);
        return found;
    };
    using Runs = std::vector<std::pair<int, std::string>>;
    const std::string drawn = left + " A --  \u65E5\u672C.txt  Thu";
    EXPECT_EQ(runs(0, 79, true), (Runs{{0, drawn}, {68, right}}));
    // The line ends in column 24; the blanks after it and after the right
    // indicator stay when the window is drawn over what it showed.
    EXPECT_EQ(runs(0, 79, false), (Runs{{0, drawn + std::string(68 - 25, ' ')}, {68, right + std::string(7, ' ')}}));
    EXPECT_EQ(runs(13, 20, false), (Runs{{14, "\u672C.txt "}}));
}

// A scroll of a window that parts a wide character blanks the part left.
TEST(ScreenCells, ScrollThatPartsAWideCharacterBlanksIt)
{
    ScreenCells cells;
    reset_cells(&cells, ScreenSize{25, 80});
    const std::string text = "\u65E5\u672C\nabcd";
    follow_text(&cells, text.data(), (int)text.size());
    scroll_cells(&cells, 1, true, Window{0, 1, 1, 79});
    EXPECT_EQ(row_text(cells, 0), " bcd");
    EXPECT_EQ(row_text(cells, 1), "a");
}

// Without a screen, the first move carries the text stream; a move away
// paints, and a move back to where the stream ended lets text through again,
// as does the first move after the screen is blanked.
TEST(ScreenCells, TextStreamFollowsTheCursorOnlyWhenItComesBack)
{
    ScreenCells cells;
    reset_cells(&cells, ScreenSize{25, 80});
    follow_text(&cells, "early\n", 6);
    place_cursor(&cells, 0, 0);
    EXPECT_TRUE(cells.at_stream);
    follow_text(&cells, "banner\n", 7);
    place_cursor(&cells, 10, 5);
    EXPECT_FALSE(cells.at_stream);
    place_cursor(&cells, 1, 0);
    EXPECT_TRUE(cells.at_stream);
    place_cursor(&cells, 3, 3);
    blank_screen(&cells);
    EXPECT_TRUE(cells.at_stream);
    place_cursor(&cells, 7, 0);
    EXPECT_TRUE(cells.at_stream);
    // Moves past the screen's edge are clamped to it.
    Position placed = place_cursor(&cells, 30, 100);
    EXPECT_EQ(placed.row, 24);
    EXPECT_EQ(placed.column, 79);
    EXPECT_FALSE(cells.at_stream);
}

const std::string rule(72, '-');

const Screen banner = {
    "",
    "RECDIR   1.4",
    rule,
    "List of most recently updated files in date sequence.    Use -h for HELP",
    rule,
};

// Three files, oldest first as the list shows them. None has a DOS
// attribute stored, so no line says "No Backup".
const std::vector<std::string> list_rows = {
    "      A --  old.txt        Sat   1JAN00  12:30a       12",
    "      B --  mid.doc        Mon  21DEC26   9:05a        0",
    "      C --  new.c          Tue  22DEC26   1:45p        5",
};

const std::vector<std::string> prompt = {
    "",
    "Press a letter to select a file from the list, <ESC> to exit, or",
    "<ENTER> to select the file pointed to by the select indicators",
};

void make_files(const ScratchDir& dir)
{
    dir.file("old.txt", local_time(2000, 1, 1, 0, 30), "twelve bytes");
    dir.file("mid.doc", local_time(2026, 12, 21, 9, 5), "");
    dir.file("new.c", local_time(2026, 12, 22, 13, 45), "hello");
}

// A list row with the select indicators at its two ends: the right one a
// blank past the end of the lines.
std::string pointed(const std::string& row, const std::string& block = "\u2588",
                    const std::string& right = "\u25BA", const std::string& left = "\u25C4")
{
    std::string middle = row.substr(5);
    middle.resize(list_rows[0].size() + 1 - 5, ' ');
    return block + block + block + " " + right + middle + left + " " + block + block + block;
}

// The screen while the chooser waits with the indicators on list row k,
// followed by the lines below the prompt.
Screen waiting_screen(size_t k, const std::vector<std::string>& below = {})
{
    Screen rows = banner;
    for (size_t i = 0; i < list_rows.size(); i++)
        rows.push_back(i == k ? pointed(list_rows[i]) : list_rows[i]);
    rows.insert(rows.end(), prompt.begin(), prompt.end());
    rows.insert(rows.end(), below.begin(), below.end());
    rows.resize(25);
    return rows;
}

std::string printed(const Screen& rows)
{
    std::string text;
    for (size_t i = 0; i < rows.size(); i++)
        text += std::to_string(i) + ": " + rows[i] + "\n";
    return text;
}

// The binary under test, found on the terminal's PATH.
const std::string recdir = "recdir";
const std::string run_and_report = recdir + "; echo \"rc=$?\"";
// The shell writes over what the run left; a cleared screen keeps its rows whole.
const std::string clear_screen = "printf '\\033[H\\033[2J'";

// True when the terminal's line settings are the cooked ones.
bool is_cooked(TmuxTerminal& terminal, const ScratchDir& aside)
{
    terminal.command(clear_screen + "; stty -a > '" + aside / "stty.out" + "'; echo \"stty\"\"-done\"");
    if (!terminal.wait_for_row("stty-done"))
        return false;
    std::istringstream settings(aside.read("stty.out"));
    std::vector<std::string> words;
    for (std::string word; settings >> word;)
        words.push_back(word);
    for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"})
        if (std::find(words.begin(), words.end(), flag) == words.end())
            return false;
    return true;
}

class OnTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TmuxTerminal::available())
            GTEST_SKIP() << "tmux is not installed";
        make_files(dir);
        terminal = std::make_unique<TmuxTerminal>(dir.path());
        ASSERT_TRUE(terminal->wait_for_row("$")) << printed(terminal->screen());
    }

    void start_run(const std::string& command = run_and_report, const Screen& expected = waiting_screen(2))
    {
        terminal->command(command);
        ASSERT_TRUE(terminal->wait_for_screen(expected)) << printed(terminal->screen());
        ASSERT_TRUE(wait_for_keys());
    }

    bool wait_for_keys()
    {
        // A shell with line editing reads its own keys one at a time too.
        return terminal->wait_for(
            [&] { return terminal->shell_child() != 0 && terminal->reads_keys(); });
    }

    void expect_screen(const Screen& expected)
    {
        EXPECT_TRUE(terminal->wait_for_screen(expected)) << printed(terminal->screen());
    }

    ScratchDir dir;
    ScratchDir aside;  // for files the list must not show
    std::unique_ptr<TmuxTerminal> terminal;
};

// The banner on rows 0-4, the list from row 5, the prompt below it; the
// indicators start on the newest file, and ENTER takes it.
TEST_F(OnTerminal, EnterTakesTheNewestFile)
{
    start_run();
    EXPECT_FALSE(terminal->cursor_visible());
    terminal->keys({"Enter"});
    expect_screen(waiting_screen(2, {"", "Command generated ===> WP new.c", "", "rc=0", "$"}));
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP new.c\r\n");
}

TEST_F(OnTerminal, LeavesTheCursorShownAndTheTerminalCooked)
{
    start_run();
    terminal->keys({"Enter"});
    ASSERT_TRUE(terminal->wait_for_row("rc=0")) << printed(terminal->screen());
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_TRUE(is_cooked(*terminal, aside));
}

// Down at the bottom and up at the top do nothing; each state is reached
// only if the keys before it were taken as they should be.
TEST_F(OnTerminal, ArrowsStopAtBothEnds)
{
    start_run();
    terminal->keys({"Down", "Up"});
    expect_screen(waiting_screen(1));
    terminal->keys({"Up", "Up", "Up"});
    expect_screen(waiting_screen(0));
    terminal->keys({"Down"});
    expect_screen(waiting_screen(1));
    terminal->keys({"Enter"});
    expect_screen(waiting_screen(1, {"", "Command generated ===> WP mid.doc", "", "rc=0", "$"}));
}

// Keys that mean nothing change nothing: the Up after them finds the screen as it was.
TEST_F(OnTerminal, IgnoredKeysChangeNothing)
{
    start_run();
    terminal->keys({"x", "D", "5", "Space", "Tab", "BSpace", "Left", "Right", "Home", "End", "F1", "F12",
                    "PageUp", "DC", "C-Up", "M-a", "Up"});
    expect_screen(waiting_screen(1));
}

// A letter chooses its line in either case; the indicators stay where they were.
TEST_F(OnTerminal, LettersChooseInEitherCase)
{
    start_run();
    terminal->keys({"a"});
    expect_screen(waiting_screen(2, {"", "Command generated ===> WP old.txt", "", "rc=0", "$"}));
    terminal->command(clear_screen);
    start_run();
    terminal->keys({"Up", "B"});
    expect_screen(waiting_screen(1, {"", "Command generated ===> WP mid.doc", "", "rc=0", "$"}));
}

TEST_F(OnTerminal, EscCancels)
{
    start_run();
    terminal->keys({"Up", "Escape"});
    expect_screen(waiting_screen(1, {"", "rc=2", "$"}));
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP \r\n");
}

TEST_F(OnTerminal, CtrlCLeavesAUsableTerminalAndNoCommandFile)
{
    start_run();
    terminal->keys({"C-c"});
    ASSERT_TRUE(terminal->wait_for_row("$")) << printed(terminal->screen());
    terminal->command("rc=$?; " + clear_screen + "; echo \"rc=$rc\"");
    ASSERT_TRUE(terminal->wait_for_row("rc=130")) << printed(terminal->screen());
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_TRUE(is_cooked(*terminal, aside));
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}

// Ended by a signal from elsewhere, the run restores the terminal first and
// ends as the signal ends a program.
TEST_F(OnTerminal, EndingSignalsRestoreTheTerminal)
{
    for (int number : {SIGTERM, SIGHUP}) {
        start_run(clear_screen + "; " + recdir);
        pid_t run = terminal->shell_child();
        ASSERT_GT(run, 0);
        kill(run, number);
        ASSERT_TRUE(terminal->wait_for([&] { return terminal->shell_child() == 0; }));
        terminal->command("rc=$?; " + clear_screen + "; echo \"rc=$rc\"");
        std::string status = "rc=" + std::to_string(128 + number);
        EXPECT_TRUE(terminal->wait_for_row(status)) << printed(terminal->screen());
        EXPECT_TRUE(terminal->cursor_visible()) << number;
        EXPECT_TRUE(is_cooked(*terminal, aside)) << number;
        EXPECT_FALSE(dir.exists("RECDIR$$.BAT")) << number;
    }
}

// A run ended while the chooser waits leaves the shell's prompt on the
// bottom row, below the whole screen: sh starts a line of its own after an
// interrupt and reports "Terminated" on one, so the screen moves up one row.
TEST_F(OnTerminal, EndingSignalsLeaveThePromptBelowTheScreen)
{
    struct Ending {
        int number;
        std::string shell_report;
    };
    terminal->command("PS1='after> '");
    for (const Ending& ending : {Ending{SIGINT, ""}, Ending{SIGTERM, "Terminated"}}) {
        start_run(clear_screen + "; " + recdir);
        if (ending.number == SIGINT)
            terminal->keys({"C-c"});
        else
            kill(terminal->shell_child(), ending.number);
        Screen expected = waiting_screen(2);
        expected.erase(expected.begin());
        expected.back() = ending.shell_report;
        expected.push_back("after>");
        expect_screen(expected);
    }
}

// Stopped, the run gives the shell its terminal back; continued, it takes
// keys unechoed again with the cursor hidden.
TEST_F(OnTerminal, SuspendAndContinue)
{
    start_run(recdir);
    terminal->keys({"C-z"});
    // The shell reports the stopped job below the screen, which keeps the list
    // and the prompt whole; sh starts a line of its own first, so the screen
    // moves up one row.
    ASSERT_TRUE(terminal->wait_for_screen([](const Screen& rows) {
        for (size_t row = 0; row < rows.size(); row++)
            if (rows[row].find("Stopped") != std::string::npos)
                return row > 10;
        return false;
    })) << printed(terminal->screen());
    Screen stopped = terminal->screen();
    const Screen drawn = waiting_screen(2);
    for (size_t row = 0; row < 10; row++)
        EXPECT_EQ(stopped[row], drawn[row + 1]) << printed(stopped);
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_TRUE(is_cooked(*terminal, aside));

    terminal->command("fg");
    ASSERT_TRUE(terminal->wait_for_cursor(false));
    ASSERT_TRUE(wait_for_keys());
    terminal->keys({"Up", "Up", "Enter"});
    ASSERT_TRUE(terminal->wait_for_row("Command generated ===> WP old.txt")) << printed(terminal->screen());
    EXPECT_TRUE(terminal->wait_for_cursor(true));
    for (const std::string& row : terminal->screen())
        EXPECT_EQ(row.find("^["), std::string::npos) << "a key was echoed: " << row;
}

// Continued in the background, a stopped run leaves the terminal to the
// shell as it found it and stops again to wait for it; brought back, it
// draws its screen and takes keys as before.
TEST_F(OnTerminal, ContinuedInTheBackgroundWaitsForTheTerminal)
{
    start_run(recdir);
    terminal->keys({"C-z"});
    ASSERT_TRUE(terminal->wait_for_cursor(true));
    std::string jobs = aside / "jobs";
    terminal->command("bg; until jobs >'" + jobs + "' && grep -q 'tty output' '" + jobs + "'; do sleep 0.1; done; echo stopped\"\" again");
    ASSERT_TRUE(terminal->wait_for_row("stopped again")) << printed(terminal->screen());
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_TRUE(is_cooked(*terminal, aside));
    terminal->command(clear_screen + "; fg");
    expect_screen(waiting_screen(2));
    EXPECT_FALSE(terminal->cursor_visible());
    ASSERT_TRUE(wait_for_keys());
    terminal->keys({"Up", "Enter"});
    ASSERT_TRUE(terminal->wait_for_row("Command generated ===> WP mid.doc")) << printed(terminal->screen());
}

// Whatever the shell wrote while the run was stopped, the run shows its own
// screen again when continued, and the chooser goes on as it was.
TEST_F(OnTerminal, ContinuedRunDrawsItsScreenAgain)
{
    start_run(recdir);
    terminal->keys({"Up"});
    // Keys not yet read when Ctrl-Z comes are dropped with it.
    ASSERT_TRUE(terminal->wait_for_screen(waiting_screen(1))) << printed(terminal->screen());
    terminal->keys({"C-z"});
    ASSERT_TRUE(terminal->wait_for_cursor(true));
    terminal->command("clear");
    Screen cleared = {"$"};
    cleared.resize(25);
    ASSERT_TRUE(terminal->wait_for_screen(cleared)) << printed(terminal->screen());
    terminal->command("fg");
    expect_screen(waiting_screen(1));
    EXPECT_FALSE(terminal->cursor_visible());
    ASSERT_TRUE(wait_for_keys());
    terminal->keys({"Up", "Enter"});
    expect_screen(waiting_screen(0, {"", "Command generated ===> WP old.txt", "", "$"}));
}

// A resize may lose what the terminal showed (tmux keeps it, so the test
// spoils the screen first); the run draws its screen again after each one.
TEST_F(OnTerminal, ResizeDrawsTheScreenAgain)
{
    start_run();
    ASSERT_TRUE(terminal->scribble("\033[H\033[2Jspoilt"));
    ASSERT_TRUE(terminal->wait_for_row("spoilt"));
    terminal->resize(100, 30);
    terminal->resize(80, 25);
    expect_screen(waiting_screen(2));
    EXPECT_FALSE(terminal->cursor_visible());
    terminal->keys({"Up", "Enter"});
    expect_screen(waiting_screen(1, {"", "Command generated ===> WP mid.doc", "", "rc=0", "$"}));
}

// Names of wide, combining and zero-width characters take their display
// columns on the list: the columns after the name and the right indicator
// stand where they stand on a line of plain names, and after a stop and a
// continue, or a resize, the screen is drawn again exactly as it was. Controls
// that would reorder the line or break it show as '?'. A name joined from
// emoji is drawn again as it was, however wide the terminal makes it.
TEST(TerminalNames, WideAndCombiningNamesKeepTheirColumns)
{
    if (!TmuxTerminal::available())
        GTEST_SKIP() << "tmux is not installed";
    const struct {
        std::string name;
        std::string shown;
        int columns;
        const char* weekday;  // of 1 to 6 March 2026
    } names[] = {
        {"\u65E5\u672C\u8A9E.txt", "\u65E5\u672C\u8A9E.txt", 10, "Sun"},
        {"cafe\u0301.txt", "cafe\u0301.txt", 8, "Mon"},
        {"\U0001F600.txt", "\U0001F600.txt", 6, "Tue"},
        {"photo\u202Egpj.exe", "photo?gpj.exe", 13, "Wed"},
        {"a\u2028b.txt", "a?b.txt", 7, "Thu"},
    };
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467.txt";
    ScratchDir dir;
    int day = 1;
    for (const auto& n : names)
        dir.file(n.name, local_time(2026, 3, day++));
    dir.file(family, local_time(2026, 3, day));
    std::vector<std::string> lines;
    for (size_t k = 0; k < std::size(names); k++)
        lines.push_back(std::string("      ") + (char)('A' + k) + " --  " + names[k].shown +
                        std::string((size_t)(13 - names[k].columns), ' ') + "  " + names[k].weekday + "   " +
                        std::to_string(k + 1) + "MAR26  12:00p        1");
    auto marked = [](const std::string& line) {
        return "\u2588\u2588\u2588 \u25BA" + line.substr(5) + " \u25C4 \u2588\u2588\u2588";
    };

    TmuxTerminal terminal(dir.path());
    ASSERT_TRUE(terminal.wait_for_row("$"));
    terminal.command(recdir);
    ASSERT_TRUE(terminal.wait_for_row(prompt[2])) << printed(terminal.screen());
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.shell_child() != 0 && terminal.reads_keys(); }));
    auto stop_and_continue = [&] {
        terminal.keys({"C-z"});
        ASSERT_TRUE(terminal.wait_for_cursor(true));
        terminal.command("fg");
        ASSERT_TRUE(terminal.wait_for_cursor(false));
        ASSERT_TRUE(terminal.wait_for([&] { return terminal.shell_child() != 0 && terminal.reads_keys(); }));
    };

    terminal.keys({"Up", "Up", "Up", "Up", "Up"});
    ASSERT_TRUE(terminal.wait_for_row(marked(lines[0]))) << printed(terminal.screen());
    Screen drawn = terminal.screen();
    for (size_t k = 1; k < lines.size(); k++)
        EXPECT_EQ(drawn[5 + k], lines[k]) << printed(drawn);
    stop_and_continue();
    EXPECT_TRUE(terminal.wait_for_screen(drawn)) << printed(drawn) << printed(terminal.screen());
    terminal.resize(100, 30);
    terminal.resize(80, 25);
    EXPECT_TRUE(terminal.wait_for_screen(drawn)) << printed(drawn) << printed(terminal.screen());

    terminal.keys({"Down"});
    EXPECT_TRUE(terminal.wait_for_row(marked(lines[1]))) << printed(terminal.screen());
    terminal.keys({"Down", "Down", "Down", "Down"});
    const std::string right = " \u25C4 \u2588\u2588\u2588";
    ASSERT_TRUE(terminal.wait_for_screen([&](const Screen& rows) {
        return rows[9] == lines[4] && rows[10].rfind("\u2588\u2588\u2588 \u25BA F", 0) == 0 &&
               rows[10].size() > right.size() && rows[10].compare(rows[10].size() - right.size(), right.size(), right) == 0;
    })) << printed(terminal.screen());
    drawn = terminal.screen();
    stop_and_continue();
    EXPECT_TRUE(terminal.wait_for_screen(drawn)) << printed(drawn) << printed(terminal.screen());
    terminal.keys({"Enter"});
    ASSERT_TRUE(terminal.wait_for_cursor(true));
    EXPECT_NE(dir.read("RECDIR$$.BAT").find(family), std::string::npos);
}

// The mouse's reports in the SGR form, for the cell at row and column from 0:
// the first button pressed and released there, and the wheel turned.
std::string click(int row, int column = 20)
{
    std::string cell = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    return "\033[<0;" + cell + "M\033[<0;" + cell + "m";
}

std::string wheel(bool up)
{
    return std::string("\033[<") + (up ? "64" : "65") + ";20;10M";
}

// While the chooser waits, a click on a list line marks it and a second click
// there takes it, so a double click takes any line and a single click on the
// line marked at the start only marks it; the wheel moves the mark as the
// arrows do. Clicks off the list and the other buttons do nothing.
TEST_F(OnTerminal, ClickMarksAndAClickOnTheMarkTakes)
{
    start_run();
    EXPECT_EQ(terminal->mouse_modes(), "11");
    terminal->type(click(5));
    expect_screen(waiting_screen(0));
    terminal->type(wheel(false) + wheel(false) + wheel(false));
    expect_screen(waiting_screen(2));
    terminal->type(click(6, 79));
    expect_screen(waiting_screen(1));
    // The banner, the prompt and the right button on the other lines: ENTER
    // still takes line B.
    terminal->type(click(1) + click(9) + "\033[<2;20;6M\033[<2;20;6m\033[<2;20;8M");
    terminal->keys({"Enter"});
    expect_screen(waiting_screen(1, {"", "Command generated ===> WP mid.doc", "", "rc=0", "$"}));
    EXPECT_EQ(terminal->mouse_modes(), "00");

    terminal->command(clear_screen);
    start_run();
    terminal->type(click(5) + click(5));
    expect_screen(waiting_screen(0, {"", "Command generated ===> WP old.txt", "", "rc=0", "$"}));

    terminal->command(clear_screen);
    start_run();
    terminal->type(click(7));
    expect_screen(waiting_screen(2));
    terminal->type(click(7));
    expect_screen(waiting_screen(2, {"", "Command generated ===> WP new.c", "", "rc=0", "$"}));
}

// The mouse is reported only while the chooser waits: its reports end with
// a stop and come back with fg, end with an interrupt or a signal from
// elsewhere, and never start with RECDIR_MOUSE=0.
TEST_F(OnTerminal, MouseReportedOnlyWhileTheChooserWaits)
{
    start_run(recdir);
    EXPECT_EQ(terminal->mouse_modes(), "11");
    terminal->keys({"C-z"});
    ASSERT_TRUE(terminal->wait_for_cursor(true));
    EXPECT_EQ(terminal->mouse_modes(), "00");
    terminal->command("fg");
    ASSERT_TRUE(terminal->wait_for_cursor(false));
    EXPECT_EQ(terminal->mouse_modes(), "11");
    terminal->keys({"C-c"});
    ASSERT_TRUE(terminal->wait_for_cursor(true));
    EXPECT_EQ(terminal->mouse_modes(), "00");

    start_run(clear_screen + "; " + recdir);
    kill(terminal->shell_child(), SIGTERM);
    ASSERT_TRUE(terminal->wait_for_cursor(true));
    EXPECT_EQ(terminal->mouse_modes(), "00");

    start_run(clear_screen + "; RECDIR_MOUSE=0 " + recdir);
    EXPECT_EQ(terminal->mouse_modes(), "00");
    terminal->keys({"Up", "Enter"});
    EXPECT_TRUE(terminal->wait_for_row("Command generated ===> WP mid.doc")) << printed(terminal->screen());
}

// Without a UTF-8 locale the indicators are drawn in ASCII.
TEST_F(OnTerminal, IndicatorsInAsciiOutsideUtf8)
{
    Screen expected = waiting_screen(2);
    expected[7] = pointed(list_rows[2], "#", ">", "<");
    start_run("LANG=C " + recdir, expected);
    terminal->keys({"Escape"});
    EXPECT_TRUE(terminal->wait_for_row("$")) << printed(terminal->screen());
}

// Redirected, the output is the program's text alone: no escape sequence and
// no indicator, wherever the keys come from.
std::string redirected_text(const std::string& command_line)
{
    std::string text;
    for (const std::string& row : banner)
        text += row + "\n";
    for (const std::string& row : list_rows)
        text += row + "\n";
    for (const std::string& row : prompt)
        text += row + "\n";
    text += "\n";
    if (!command_line.empty())
        text += "Command generated ===> " + command_line + "\n\n";
    return text;
}

TEST(Redirected, OutputIsTheTextAlone)
{
    ScratchDir dir;
    make_files(dir);
    RunResult chosen = run_recdir({}, {.directory = dir.path(), .input = "c"});
    EXPECT_EQ(chosen.exit_code, 0);
    EXPECT_EQ(chosen.output, redirected_text("WP new.c"));
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP new.c\r\n");

    // Arrows and ignored keys draw nothing either.
    RunResult moved = run_recdir({}, {.directory = dir.path(), .input = "\033[A\033[Ax\033[B\r"});
    EXPECT_EQ(moved.exit_code, 0);
    EXPECT_EQ(moved.output, redirected_text("WP mid.doc"));
}

TEST(Redirected, EndOfInputCancels)
{
    ScratchDir dir;
    make_files(dir);
    RunResult run = run_recdir({}, {.directory = dir.path(), .input = "\033[B5"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output, redirected_text(""));
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP \r\n");
}

// The indicators' code page 437 block, DBh, also begins UTF-8 characters:
// in a host name it passes unchanged, in any locale.
TEST(Redirected, HostNamesKeepTheirBytes)
{
    ScratchDir dir;
    const std::string name = "\xDB\x80x.txt";
    dir.file(name, local_time(2026, 12, 22));
    for (const char* locale : {"C", "C.UTF-8"}) {
        RunResult run = run_recdir(
            {}, {.directory = dir.path(), .env = {{"LANG", locale}}, .unset = {"LC_ALL", "LC_CTYPE"}, .input = "a"});
        EXPECT_NE(run.output.find(name), std::string::npos) << locale << ": " << run.output;
    }
}

// What comes from outside (names, argument words, environment values) shows
// each control byte as '?': the terminal keeps its cursor, title and screen.
// The command file keeps the exact bytes.
const std::string hostile_name = "x\033[?25l\033]0;PWNED\007";
const std::string hostile_shown = "x?[?25l?]0;PWNED?";

TEST_F(OnTerminal, HostNamesCannotControlTheTerminal)
{
    dir.file(hostile_name, local_time(2027, 1, 1));
    terminal->command(recdir + " -L; echo \"rc=$?\"");
    ASSERT_TRUE(terminal->wait_for_row("rc=0")) << printed(terminal->screen());
    Screen rows = terminal->screen();
    EXPECT_EQ(rows[1], "Command generated ===> WP '" + hostile_shown + "'") << printed(rows);
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_EQ(terminal->title().find("PWNED"), std::string::npos);
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP '" + hostile_name + "'\r\n");
}

TEST(Redirected, OutsideTextShowsControlBytesAsQuestionMarks)
{
    ScratchDir dir;
    make_files(dir);
    dir.file(hostile_name, local_time(2027, 1, 1));
    struct Case {
        std::vector<std::string> words;
        std::map<std::string, std::string> env;
        std::string first_line;
    } cases[] = {
        {{"-L"}, {}, "Command generated ===> WP '" + hostile_shown + "'"},
        {{"-Q\033[2J\r"}, {}, "Invalid command switch (-Q?[2J?). Processing Terminated"},
        {{"-L", "-C\x9b" "2J"}, {}, "Command generated ===> ?2J '" + hostile_shown + "'"},
        {{"-L", "-D"}, {{"COMSPEC", "/no/\xC2\x9B" "2J\xC3\xA9"}}, "Error running command: /no/?2J\xC3\xA9 not found"},
        {{"-L", "\033[2J" + std::string(998, 'x')}, {}, "Pathname too long (?[2J" + std::string(998, 'x') + "). Processing Terminated"},
    };
    for (const Case& c : cases) {
        RunResult run = run_recdir(c.words, {.directory = dir.path(), .env = c.env});
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.first_line);
    }
}

TEST_F(OnTerminal, RedirectedWithKeysFromTheTerminal)
{
    terminal->command(recdir + " > '" + aside / "out.txt" + "'; echo \"rc=$?\"");
    ASSERT_TRUE(wait_for_keys());
    terminal->keys({"Up", "Enter"});
    ASSERT_TRUE(terminal->wait_for_row("rc=0")) << printed(terminal->screen());
    EXPECT_EQ(aside.read("out.txt"), redirected_text("WP mid.doc"));
    EXPECT_TRUE(is_cooked(*terminal, aside));
}

// The screen at the terminal's size: the list's lines as the terminal shows
// them, each with its letter and name, and whether the indicators mark it.
struct ListedRow {
    size_t row;
    char letter;
    std::string name;
    bool marked;
};

std::vector<ListedRow> listed_rows(const Screen& rows)
{
    static const std::regex line("^(\u2588\u2588\u2588 \u25BA |      )([A-O]) --  (\\S+)");
    std::vector<ListedRow> listed;
    for (size_t row = 0; row < rows.size(); row++) {
        std::smatch found;
        if (std::regex_search(rows[row], found, line))
            listed.push_back({row, found[2].str()[0], found[3].str(), found[1].str() != "      "});
    }
    return listed;
}

// The line the indicators mark, or -1.
int marked_line(const std::vector<ListedRow>& listed)
{
    for (size_t line = 0; line < listed.size(); line++)
        if (listed[line].marked)
            return (int)line;
    return -1;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = (char)tolower((unsigned char)c);
    return text;
}

std::string two_digits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Fifteen files, f01.c the oldest to f15.c the newest: names short enough
// for the narrowest name field.
void make_fifteen(const ScratchDir& dir)
{
    for (int k = 1; k <= 15; k++)
        dir.file("f" + two_digits(k) + ".c", local_time(2026, 3, k));
}

const std::string whole_prompt =
    "Press a letter to select a file from the list, <ESC> to exit, or "
    "<ENTER> to select the file pointed to by the select indicators";

// The prompt's words from its first row to the blank row below it, each row
// within the columns; empty when a row is wider.
std::string prompt_words(const Screen& rows, size_t first, int columns)
{
    std::string words;
    for (size_t row = first; row < rows.size() && !rows[row].empty(); row++) {
        if (rows[row].size() > (size_t)columns)
            return "";
        words += (words.empty() ? "" : " ") + rows[row];
    }
    return words;
}

// At every size the list's lines stand where the chooser marks them: the
// banner goes first when rows are short, then the blank line, then the
// oldest files; the prompt is wrapped to the width; the marked line is ENTER's.
TEST(TerminalSizes, MarkedLineIsTheOneEnterTakes)
{
    if (!TmuxTerminal::available())
        GTEST_SKIP() << "tmux is not installed";
    const struct {
        int columns, rows;
        size_t first_row, shown;
        bool banner, blank_line, right_indicator;
    } cases[] = {
        {80, 25, 5, 15, true, true, true},
        {120, 40, 5, 15, true, true, true},
        {60, 20, 0, 15, false, true, false},
        {60, 18, 0, 14, false, false, false},
        {60, 12, 0, 8, false, false, false},
        {40, 10, 0, 5, false, false, false},
    };
    ScratchDir dir;
    make_fifteen(dir);
    for (const auto& c : cases) {
        std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        TmuxTerminal terminal(dir.path(), c.columns, c.rows);
        ASSERT_TRUE(terminal.wait_for_row("$")) << size;
        terminal.command(recdir);
        ASSERT_TRUE(terminal.wait_for_screen([&](const Screen& rows) {
            std::vector<ListedRow> listed = listed_rows(rows);
            return listed.size() == c.shown && marked_line(listed) == (int)c.shown - 1;
        })) << size << "\n" << printed(terminal.screen());
        Screen rows = terminal.screen();
        std::vector<ListedRow> listed = listed_rows(rows);
        for (size_t line = 0; line < listed.size(); line++) {
            EXPECT_EQ(listed[line].row, c.first_row + line) << size;
            EXPECT_EQ(listed[line].letter, 'A' + (int)line) << size;
            EXPECT_EQ(listed[line].name, "f" + two_digits(16 - (int)c.shown + (int)line) + ".c") << size;
        }
        EXPECT_EQ(rows[1] == "RECDIR   1.4", c.banner) << size << "\n" << printed(rows);
        size_t prompt_row = c.first_row + c.shown + (c.blank_line ? 1 : 0);
        EXPECT_EQ(prompt_words(rows, prompt_row, c.columns), whole_prompt) << size << "\n" << printed(rows);
        const std::string right = "\u25C4 \u2588\u2588\u2588";
        const std::string& marked_row = rows[listed.back().row];
        bool right_shown = marked_row.size() > right.size() &&
                           marked_row.compare(marked_row.size() - right.size(), right.size(), right) == 0;
        EXPECT_EQ(right_shown, c.right_indicator) << size << "\n" << printed(rows);

        terminal.keys({"Up", "Up"});
        ASSERT_TRUE(terminal.wait_for_screen([&](const Screen& now) {
            return marked_line(listed_rows(now)) == (int)c.shown - 3;
        })) << size << "\n" << printed(terminal.screen());
        std::string marked = listed[c.shown - 3].name;
        terminal.keys({"Enter"});
        EXPECT_TRUE(terminal.wait_for_row("Command generated ===> WP " + lower(marked)))
            << size << "\n" << printed(terminal.screen());
    }
}

// A resize while the chooser waits lays the screen out again for the new
// size, with the same file marked; the banner's long lines are cut at the edge.
TEST_F(OnTerminal, ResizeBetweenKeysKeepsTheMarkedFile)
{
    start_run();
    terminal->keys({"Up"});
    expect_screen(waiting_screen(1));
    terminal->resize(60, 20);
    ASSERT_TRUE(terminal->wait_for_screen([](const Screen& rows) {
        return rows[2] == std::string(60, '-') && marked_line(listed_rows(rows)) == 1;
    })) << printed(terminal->screen());
    terminal->keys({"Up"});
    ASSERT_TRUE(terminal->wait_for_screen([](const Screen& rows) { return marked_line(listed_rows(rows)) == 0; }))
        << printed(terminal->screen());
    terminal->resize(120, 40);
    ASSERT_TRUE(terminal->wait_for_screen([](const Screen& rows) {
        return rows[2] == rule && marked_line(listed_rows(rows)) == 0 && rows[5] == pointed(list_rows[0]);
    })) << printed(terminal->screen());
    terminal->keys({"Down", "Enter"});
    EXPECT_TRUE(terminal->wait_for_row("Command generated ===> WP mid.doc")) << printed(terminal->screen());
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP mid.doc\r\n");
}

// Sets the DOS attribute as Samba stores it, with its terminator; false
// when the file system keeps no user extended attributes.
bool set_dos_attribute(const std::string& path, const char* value)
{
    return setxattr(path.c_str(), "user.DOSATTRIB", value, std::strlen(value) + 1, 0) == 0;
}

// A sparse file of the size: no gigabyte written.
void make_sized_file(const ScratchDir& dir, const std::string& name, time_t mtime, off_t size)
{
    dir.file(name, mtime);
    ASSERT_EQ(truncate((dir / name).c_str(), size), 0);
    struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
}

// A size of ten digits ends its line past the PC's column 68: the right
// indicator stands after it and "No Backup" stays whole.
TEST(TerminalSizes, RightIndicatorAfterATenDigitSize)
{
    if (!TmuxTerminal::available())
        GTEST_SKIP() << "tmux is not installed";
    ScratchDir dir;
    make_sized_file(dir, "big.dat", local_time(2026, 12, 22, 13, 45), 1234567890);
    if (!set_dos_attribute(dir / "big.dat", "0x20"))
        GTEST_SKIP() << "no user extended attributes here";
    TmuxTerminal terminal(dir.path());
    ASSERT_TRUE(terminal.wait_for_row("$"));
    terminal.command(recdir);
    const std::string line = "      A --  big.dat        Tue  22DEC26   1:45p 1234567890  No Backup";
    const std::string marked = "\u2588\u2588\u2588 \u25BA" + line.substr(5) + "\u25C4 \u2588\u2588\u2588";
    EXPECT_TRUE(terminal.wait_for_row(marked)) << printed(terminal.screen());
    terminal.keys({"Enter"});
    EXPECT_TRUE(terminal.wait_for_row("Command generated ===> WP big.dat")) << printed(terminal.screen());
}

// A list line written again with the mark before it, as a terminal that
// shows text alone marks it.
std::string marked_text(const std::string& row)
{
    return "    >" + row.substr(5);
}

// A dumb terminal, or none named, gets the text alone, as redirected output
// does; the keys are still read one at a time. The mark cannot be drawn, so
// the marked line is written again below the prompt, and again each time
// the arrows move the mark: the last one written is ENTER's.
TEST_F(OnTerminal, DumbTerminalGetsTheTextAlone)
{
    for (const std::string& setting : {std::string("TERM=dumb "), std::string("env -u TERM ")}) {
        terminal->command(clear_screen);
        terminal->command(setting + recdir);
        ASSERT_TRUE(terminal->wait_for_row(marked_text(list_rows[2]))) << setting << printed(terminal->screen());
        ASSERT_TRUE(wait_for_keys());
        terminal->keys({"Up", "Down", "Up", "Up", "Up", "Down", "Enter"});
        ASSERT_TRUE(terminal->wait_for_row("Command generated ===> WP mid.doc")) << printed(terminal->screen());
        Screen rows = terminal->screen();
        std::string text;
        for (const std::string& row : rows)
            text += row + "\n";
        EXPECT_EQ(text.find("\u2588"), std::string::npos) << setting << printed(rows);
        std::string expected_text;
        for (const std::string& row : list_rows)
            expected_text += row + "\n";
        for (const std::string& row : prompt)
            expected_text += row + "\n";
        for (size_t line : {2, 1, 2, 1, 0, 1})
            expected_text += marked_text(list_rows[line]) + "\n";
        expected_text += "\nCommand generated ===> WP mid.doc\n";
        EXPECT_NE(text.find(expected_text), std::string::npos) << setting << printed(rows);
        EXPECT_TRUE(terminal->cursor_visible());
    }
}

// A terminal made smaller than the screen can be drawn at gets the plain
// text from then on, as one that small from the start does, even when it
// grows again: cleared, its cursor shown and no mouse reported, the marked
// file kept.
TEST_F(OnTerminal, ResizeBelowTheMinimumGivesThePlainText)
{
    start_run();
    ASSERT_EQ(terminal->mouse_modes(), "11");
    terminal->keys({"Up"});
    expect_screen(waiting_screen(1));
    terminal->resize(30, 8);
    // The plain lines wrap at 30 columns.
    ASSERT_TRUE(terminal->wait_for_row(marked_text(list_rows[1]).substr(0, 30))) << printed(terminal->screen());
    EXPECT_TRUE(terminal->cursor_visible());
    EXPECT_EQ(terminal->mouse_modes(), "00");
    // Grown again, the terminal still gets the mark as text: a drawn screen writes no such line.
    terminal->resize(80, 25);
    terminal->keys({"Up"});
    ASSERT_TRUE(terminal->wait_for_row(marked_text(list_rows[0]))) << printed(terminal->screen());
    EXPECT_TRUE(terminal->cursor_visible());
    terminal->keys({"Enter"});
    ASSERT_TRUE(terminal->wait_for_row("rc=0")) << printed(terminal->screen());
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP old.txt\r\n");
    EXPECT_TRUE(is_cooked(*terminal, aside));
}

}  // namespace

namespace {

// Files with a long name, a wide one and sizes of two to ten digits, oldest first.
void make_sized_files(const ScratchDir& dir)
{
    dir.file("notes.txt", local_time(2026, 3, 2, 9, 15), "twelve bytes");
    make_sized_file(dir, "quarterly-report-final-v2.txt", local_time(2026, 3, 3, 14, 30), 48211);
    make_sized_file(dir, "\u65E5\u672C\u8A9E.txt", local_time(2026, 3, 4, 8, 5), 3410);
    make_sized_file(dir, "medium.dat", local_time(2026, 3, 5, 11, 0), 12345678);
    make_sized_file(dir, "big.bin", local_time(2026, 3, 6, 16, 45), 123456789);
    make_sized_file(dir, "huge.iso", local_time(2026, 3, 7, 23, 59), 3145728000);
}

// Every number is whole or in its short form, never cut. Wider than 80
// columns the name field takes the longest name; at 80 it grows into the room
// of "No Backup", which says nothing of files without a DOS attribute;
// narrower, the right indicator goes first, then the weekday, then the
// sizes' full digits and then the time, so that the name keeps 12 columns.
// The prompt is wrapped to the width, never cut.
TEST(TerminalSizes, NarrowScreensGiveTheNameTheRoom)
{
    if (!TmuxTerminal::available())
        GTEST_SKIP() << "tmux is not installed";
    const struct {
        int columns, rows;
        size_t first_row;
        std::vector<std::string> lines;  // the bottom one is marked
        bool right_indicator;
        std::vector<std::string> prompt;  // after a blank line where there is room
    } cases[] = {
        {132, 43, 5,
         {"      A --  notes.txt                      Mon   2MAR26   9:15a       12",
          "      B --  quarterly-report-final-v2.txt  Tue   3MAR26   2:30p    48211",
          "      C --  \u65E5\u672C\u8A9E.txt                     Wed   4MAR26   8:05a     3410",
          "      D --  medium.dat                     Thu   5MAR26  11:00a 12345678",
          "      E --  big.bin                        Fri   6MAR26   4:45p 123456789",
          "      F --  huge.iso                       Sat   7MAR26  11:59p 3145728000"},
         true, {"", prompt[1], prompt[2]}},
        {80, 25, 5,
         {"      A --  notes.txt                 Mon   2MAR26   9:15a       12",
          "      B --  quarterly-rep\u2026nal-v2.txt  Tue   3MAR26   2:30p    48211",
          "      C --  \u65E5\u672C\u8A9E.txt                Wed   4MAR26   8:05a     3410",
          "      D --  medium.dat                Thu   5MAR26  11:00a 12345678",
          "      E --  big.bin                   Fri   6MAR26   4:45p 123456789",
          "      F --  huge.iso                  Sat   7MAR26  11:59p 3145728000"},
         true, {"", prompt[1], prompt[2]}},
        {60, 20, 5,
         {"      A --  notes.txt          Mon   2MAR26   9:15a       12",
          "      B --  quarterly\u2026-v2.txt  Tue   3MAR26   2:30p    48211",
          "      C --  \u65E5\u672C\u8A9E.txt         Wed   4MAR26   8:05a     3410",
          "      D --  medium.dat         Thu   5MAR26  11:00a 12345678",
          "      E --  big.bin            Fri   6MAR26   4:45p     118M",
          "      F --  huge.iso           Sat   7MAR26  11:59p     3.0G"},
         false,
         {"", "Press a letter to select a file from the list, <ESC> to",
          "exit, or <ENTER> to select the file pointed to by the select", "indicators"}},
        {50, 15, 0,
         {"      A --  notes.txt      2MAR26   9:15a       12",
          "      B --  quarter\u2026.txt   3MAR26   2:30p    48211",
          "      C --  \u65E5\u672C\u8A9E.txt     4MAR26   8:05a     3410",
          "      D --  medium.dat     5MAR26  11:00a 12345678",
          "      E --  big.bin        6MAR26   4:45p     118M",
          "      F --  huge.iso       7MAR26  11:59p     3.0G"},
         false,
         {"", "Press a letter to select a file from the list,", "<ESC> to exit, or <ENTER> to select the file",
          "pointed to by the select indicators"}},
        {40, 10, 0,
         {"      A --  quarterl\u20262.txt   3MAR26  48K",
          "      B --  \u65E5\u672C\u8A9E.txt       4MAR26 3410",
          "      C --  medium.dat       5MAR26  12M",
          "      D --  big.bin          6MAR26 118M",
          "      E --  huge.iso         7MAR26 3.0G"},
         false,
         {"Press a letter to select a file from the", "list, <ESC> to exit, or <ENTER> to",
          "select the file pointed to by the select", "indicators"}},
    };
    ScratchDir dir;
    make_sized_files(dir);
    for (const auto& c : cases) {
        std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        TmuxTerminal terminal(dir.path(), c.columns, c.rows);
        ASSERT_TRUE(terminal.wait_for_row("$")) << size;
        terminal.command(recdir);
        // The banner's lines are cut at the edge.
        Screen expected;
        for (size_t row = 0; row < c.first_row; row++)
            expected.push_back(banner[row].substr(0, (size_t)c.columns));
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.back() = "\u2588\u2588\u2588 \u25BA" + expected.back().substr(5);
        if (c.right_indicator)
            expected.back() += "\u25C4 \u2588\u2588\u2588";
        expected.insert(expected.end(), c.prompt.begin(), c.prompt.end());
        expected.resize((size_t)c.rows);
        EXPECT_TRUE(terminal.wait_for_screen(expected)) << size << "\n" << printed(terminal.screen());
        terminal.keys({"Enter"});
        EXPECT_TRUE(terminal.wait_for_row("Command generated ===> WP huge.iso")) << size << "\n"
                                                                               << printed(terminal.screen());
    }
}

}  // namespace
