// Console input as PC keys: each key event's word, the bytes of a pipe, and
// the reader's answer to repeats, releases, resizes and the input's end.
#include "console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

KEY_EVENT_RECORD key_event(WORD virtual_key, WORD scan, wchar_t character, DWORD state = 0, bool down = true,
                           WORD repeats = 1)
{
    KEY_EVENT_RECORD key = {};
    key.bKeyDown = down;
    key.wRepeatCount = repeats;
    key.wVirtualKeyCode = virtual_key;
    key.wVirtualScanCode = scan;
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = state;
    return key;
}

const DWORD ctrl = LEFT_CTRL_PRESSED;
const DWORD alt = LEFT_ALT_PRESSED;

} // namespace

// The word the PC's BIOS gives for the same key: ESC and ENTER by their
// virtual keys (Wine gives ESC no character), an extended key its scan code
// alone, Ctrl and Alt with an extended key none that a caller uses, Alt with
// a character key its scan code alone, AltGr (Ctrl and Alt) its character.
TEST(KeyEventWords, AsThePcGivesThem)
{
    const struct {
        KEY_EVENT_RECORD key;
        unsigned short word;
        const char* what;
    } cases[] = {
        { key_event('A', 0x1E, L'a'), 0x1E61, "a" },
        { key_event('B', 0x30, L'B', SHIFT_PRESSED), 0x3042, "B" },
        { key_event(VK_RETURN, 0x1C, L'\r'), 0x1C0D, "ENTER" },
        { key_event(VK_RETURN, 0x1C, 0), 0x1C0D, "ENTER without its character" },
        { key_event(VK_ESCAPE, 0x01, 0), 0x011B, "ESC as Wine gives it" },
        { key_event(VK_ESCAPE, 0x01, 0x1B), 0x011B, "ESC as Windows gives it" },
        { key_event(VK_UP, 0x48, 0), 0x4800, "Up" },
        { key_event(VK_DOWN, 0x50, 0), 0x5000, "Down" },
        { key_event(VK_UP, 0x48, 0, SHIFT_PRESSED), 0x4800, "Shift-Up" },
        { key_event(VK_UP, 0x48, 0, ctrl), 0xFF00, "Ctrl-Up" },
        { key_event(VK_DOWN, 0x50, 0, alt), 0xFF00, "Alt-Down" },
        { key_event(VK_HOME, 0x47, 0), 0x4700, "Home" },
        { key_event(VK_END, 0x4F, 0), 0x4F00, "End" },
        { key_event(VK_F1, 0x3B, 0), 0x3B00, "F1" },
        { key_event('A', 0x1E, L'a', alt), 0x1E00, "Alt-a" },
        { key_event('Q', 0x10, L'@', RIGHT_ALT_PRESSED | ctrl), 0x1040, "AltGr-q" },
        { key_event('C', 0x2E, 0x03, ctrl), 0x2E03, "Ctrl-c as a key" },
        { key_event(VK_SPACE, 0x39, L' '), 0x3920, "Space" },
        { key_event('E', 0x12, L'\u00E9'), 0xFF00, "a character beyond ASCII" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_event_word(c.key), c.word) << c.what;
}

// A release, a modifier alone, or a key the console could not name is no keystroke.
TEST(KeyEventWords, WhatIsNoKeystroke)
{
    const KEY_EVENT_RECORD cases[] = {
        key_event('A', 0x1E, L'a', 0, false),
        key_event(VK_RETURN, 0x1C, L'\r', 0, false),
        key_event(VK_SHIFT, 0x2A, 0, SHIFT_PRESSED),
        key_event(VK_CONTROL, 0x1D, 0, ctrl),
        key_event(VK_MENU, 0x38, 0, alt),
        key_event(VK_CAPITAL, 0x3A, 0),
        key_event(0, 0, 0),
    };
    for (const KEY_EVENT_RECORD& key : cases)
        EXPECT_EQ(key_event_word(key), 0) << key.wVirtualKeyCode;
}

// The words of the bytes a pipe holds, read as a terminal's are until the
// pipe ends, whose end reads as ESC.
std::vector<unsigned short> pipe_words(const std::string& bytes, int count)
{
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    std::vector<unsigned short> words;
    if (!CreatePipe(&reader, &writer, nullptr, 0))
        return words;
    DWORD written = 0;
    WriteFile(writer, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    CloseHandle(writer);
    HandleBytes source(reader);
    for (int k = 0; k < count; k++)
        words.push_back(decode_key(source));
    CloseHandle(reader);
    return words;
}

// A pipe's bytes are keys as on the other builds: its line ends ENTER, an
// arrow's escape sequence the arrow, a lone ESC before the pipe's end ESC, the
// rest characters; once the pipe has ended every key is ESC.
TEST(PipeKeys, ReadAsTheTerminalsBytes)
{
    std::vector<unsigned short> words = pipe_words("b\r\n\x1B[AZ\x1B", 7);
    std::vector<unsigned short> expected = { 0x3062, 0x1C0D, 0x1C0D, 0x4800, 0x2C5A, 0x011B, 0x011B };
    EXPECT_EQ(words, expected);
}

namespace {

// Console input that the test writes: events, waits that run out, and an end.
class ScriptedEvents : public ConsoleEvents {
public:
    struct Step {
        int got;                       // as next_event returns it
        INPUT_RECORD record;
    };

    void key(const KEY_EVENT_RECORD& key)
    {
        INPUT_RECORD record = {};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent = key;
        steps_.push_back(Step{ 1, record });
    }
    void resize()
    {
        INPUT_RECORD record = {};
        record.EventType = WINDOW_BUFFER_SIZE_EVENT;
        steps_.push_back(Step{ 1, record });
    }
    void mouse(const MOUSE_EVENT_RECORD& mouse)
    {
        INPUT_RECORD record = {};
        record.EventType = MOUSE_EVENT;
        record.Event.MouseEvent = mouse;
        steps_.push_back(Step{ 1, record });
    }
    void wait_runs_out() { steps_.push_back(Step{ 0, {} }); }

    int next_event(int, INPUT_RECORD* record) override
    {
        if (taken_ == steps_.size())
            return -1;
        const Step& step = steps_[taken_++];
        *record = step.record;
        return step.got;
    }

    std::size_t taken() const { return taken_; }

private:
    std::vector<Step> steps_;
    std::size_t taken_ = 0;
};

// The screen changes its size once the reader has looked this many times.
int looks_before_change = -1;
int looks = 0;

bool screen_changed()
{
    return looks_before_change >= 0 && looks++ >= looks_before_change;
}

void screen_changes_after(int looked)
{
    looks_before_change = looked;
    looks = 0;
}

MouseCell last_press = { -1, -1 };

unsigned short next_key(ConsoleEvents& events, KeyRepeats* repeats)
{
    return next_console_key(events, screen_changed, repeats, &last_press);
}

MOUSE_EVENT_RECORD mouse_event(SHORT column, SHORT row, DWORD buttons, DWORD flags = 0)
{
    MOUSE_EVENT_RECORD mouse = {};
    mouse.dwMousePosition = COORD{ column, row };
    mouse.dwButtonState = buttons;
    mouse.dwEventFlags = flags;
    return mouse;
}

} // namespace

// The release of the ENTER that started the program comes first, and a
// modifier before a key: neither is a keystroke.
TEST(ConsoleKeys, ReleasesAndModifiersAreSkipped)
{
    screen_changes_after(-1);
    ScriptedEvents events;
    events.key(key_event(VK_RETURN, 0x1C, L'\r', 0, false));
    events.key(key_event(VK_SHIFT, 0x2A, 0, SHIFT_PRESSED));
    events.key(key_event('B', 0x30, L'B', SHIFT_PRESSED));
    KeyRepeats repeats = {};
    EXPECT_EQ(next_key(events, &repeats), 0x3042);
}

// A key held down arrives as one event with its repeats, and gives its word each time.
TEST(ConsoleKeys, RepeatsAreKeystrokes)
{
    screen_changes_after(-1);
    ScriptedEvents events;
    events.key(key_event(VK_DOWN, 0x50, 0, 0, true, 3));
    events.key(key_event(VK_RETURN, 0x1C, L'\r'));
    KeyRepeats repeats = {};
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(next_key(events, &repeats), 0x5000) << k;
    EXPECT_EQ(next_key(events, &repeats), 0x1C0D);
}

// A resize ends the wait with the resize key, reported or not: a console need
// not send an event for a new window size, so the size is looked at between
// waits too. The keys after it stay for later.
TEST(ConsoleKeys, ResizeEndsTheWait)
{
    screen_changes_after(1);
    ScriptedEvents reported;
    reported.resize();
    reported.key(key_event('A', 0x1E, L'a'));
    KeyRepeats repeats = {};
    EXPECT_EQ(next_key(reported, &repeats), 0xFE00);
    EXPECT_EQ(reported.taken(), 1u);

    screen_changes_after(3);
    ScriptedEvents unreported;
    unreported.wait_runs_out();
    unreported.wait_runs_out();
    unreported.wait_runs_out();
    unreported.key(key_event('A', 0x1E, L'a'));
    EXPECT_EQ(next_key(unreported, &repeats), 0xFE00);
    screen_changes_after(-1);
    EXPECT_EQ(next_key(unreported, &repeats), 0x1E61);
}

TEST(ConsoleKeys, TheInputsEndReadsAsEsc)
{
    screen_changes_after(-1);
    ScriptedEvents events;
    KeyRepeats repeats = {};
    EXPECT_EQ(next_key(events, &repeats), 0x011B);
}

// The mouse as a Linux terminal's reports read: the first button's press is
// the press of its cell, each of a double click's two as well, the wheel the
// arrows; moves, releases and the other buttons are no keystroke. A wheel
// turn of 120 is one notch.
TEST(MouseEventWords, AsTheTerminalsReportsRead)
{
    const DWORD wheel_away = (DWORD)120 << 16;
    const DWORD wheel_near = (DWORD)(unsigned short)-120 << 16;
    const struct {
        MOUSE_EVENT_RECORD mouse;
        unsigned short word;
        const char* what;
    } cases[] = {
        { mouse_event(12, 7, FROM_LEFT_1ST_BUTTON_PRESSED), 0xFD00, "press" },
        { mouse_event(12, 7, 0), 0, "release" },
        { mouse_event(12, 7, FROM_LEFT_1ST_BUTTON_PRESSED, MOUSE_MOVED), 0, "drag" },
        { mouse_event(12, 7, 0, MOUSE_MOVED), 0, "move" },
        { mouse_event(12, 7, RIGHTMOST_BUTTON_PRESSED), 0, "right button" },
        { mouse_event(12, 7, FROM_LEFT_1ST_BUTTON_PRESSED, DOUBLE_CLICK), 0xFD00, "the second click of a double" },
        { mouse_event(12, 7, wheel_away, MOUSE_WHEELED), 0x4800, "wheel away" },
        { mouse_event(12, 7, wheel_near, MOUSE_WHEELED), 0x5000, "wheel near" },
        { mouse_event(12, 7, wheel_away, MOUSE_HWHEELED), 0, "wheel sideways" },
    };
    for (const auto& c : cases) {
        MouseCell press = { -1, -1 };
        EXPECT_EQ(mouse_event_word(c.mouse, &press), c.word) << c.what;
        EXPECT_EQ(press.row, c.word == 0xFD00 ? 7 : -1) << c.what;
        EXPECT_EQ(press.column, c.word == 0xFD00 ? 12 : -1) << c.what;
    }
}

// A press among the events ends the wait with its cell; the moves and the
// release around it are skipped.
TEST(ConsoleKeys, APressIsAKeystroke)
{
    screen_changes_after(-1);
    ScriptedEvents events;
    events.mouse(mouse_event(3, 4, 0, MOUSE_MOVED));
    events.mouse(mouse_event(5, 6, FROM_LEFT_1ST_BUTTON_PRESSED));
    events.mouse(mouse_event(5, 6, 0));
    events.key(key_event('A', 0x1E, L'a'));
    KeyRepeats repeats = {};
    last_press = MouseCell{ -1, -1 };
    EXPECT_EQ(next_key(events, &repeats), 0xFD00);
    EXPECT_EQ(last_press.row, 6);
    EXPECT_EQ(last_press.column, 5);
    EXPECT_EQ(next_key(events, &repeats), 0x1E61);
}
