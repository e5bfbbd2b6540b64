// Keys from standard input as PC keys: console key events, or the bytes of a pipe or file.
#include "console_keys.h"

#include "host.h"

#include "platform/register_bytes.h"
#include "platform/screen.h"

#include <cstring>

namespace {

enum {
    // How long a wait for a key goes before the window's size is looked at again.
    RESIZE_LOOK_MS = 250,
    // How often a pipe is looked at while the rest of a key's sequence may come.
    PIPE_LOOK_MS = 5,
};

const unsigned short esc_word = ESC_KEY_WORD;
const unsigned short enter_word = ENTER_KEY_WORD;
const unsigned short unused_word = UNUSED_KEY_WORD;
const unsigned short resized_word = SCREEN_RESIZED_WORD;

bool is_modifier(WORD virtual_key)
{
    switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

// The console input of standard input.
class InputEvents : public ConsoleEvents {
public:
    explicit InputEvents(HANDLE input) : input_(input) {}

    int next_event(int wait_ms, INPUT_RECORD* record) override
    {
        DWORD waited = WaitForSingleObject(input_, (DWORD)wait_ms);
        if (waited == WAIT_TIMEOUT)
            return 0;
        DWORD count = 0;
        if (waited != WAIT_OBJECT_0 || !ReadConsoleInputW(input_, record, 1, &count))
            return -1;
        return count == 1 ? 1 : 0;
    }

private:
    HANDLE input_;
};

} // namespace

// A PC gives Ctrl and Alt with an extended key codes of their own, which no
// caller uses; Shift leaves the key as it is. AltGr arrives as Ctrl and Alt
// together and gives its character.
unsigned short key_event_word(const KEY_EVENT_RECORD& key)
{
    if (!key.bKeyDown || is_modifier(key.wVirtualKeyCode))
        return 0;
    if (key.wVirtualKeyCode == VK_ESCAPE)
        return esc_word;
    if (key.wVirtualKeyCode == VK_RETURN)
        return enter_word;
    int scan = key.wVirtualScanCode & 0xFF;
    wchar_t character = key.uChar.UnicodeChar;
    if (scan == 0 && character == 0)
        return 0;
    DWORD state = key.dwControlKeyState;
    bool control = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    if (character == 0)
        return control || alt ? unused_word : word(scan, 0);
    if (alt && !control)
        return scan != 0 ? word(scan, 0) : unused_word;
    if (character > 0x7F)
        return unused_word;
    return word(scan, character);
}

HandleBytes::HandleBytes(HANDLE input) : input_(input), pipe_(GetFileType(input) == FILE_TYPE_PIPE) {}

// A file's next byte is there at once, or never.
int HandleBytes::next_byte(int wait_ms)
{
    if (wait_ms >= 0 && pipe_ && !byte_within(wait_ms))
        return NO_BYTE;
    unsigned char byte = 0;
    DWORD count = 0;
    if (!ReadFile(input_, &byte, 1, &count, nullptr) || count != 1)
        return END_OF_BYTES;
    return byte;
}

// A pipe whose writer has gone has a byte at once: the read tells its end.
bool HandleBytes::byte_within(int wait_ms)
{
    ULONGLONG deadline = GetTickCount64() + (ULONGLONG)wait_ms;
    for (;;) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(input_, nullptr, 0, nullptr, &waiting, nullptr) || waiting > 0)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(PIPE_LOOK_MS);
    }
}

// A press is a button's state changing with the first one down, the second
// click of a double one too (a terminal reports both presses); a move with
// it held is none. The wheel's turn is the high word of the button state.
unsigned short mouse_event_word(const MOUSE_EVENT_RECORD& mouse, MouseCell* press)
{
    if (mouse.dwEventFlags == MOUSE_WHEELED) {
        short turn = (short)HIWORD(mouse.dwButtonState);
        return turn > 0 ? word(SCAN_UP, 0) : turn < 0 ? word(SCAN_DOWN, 0) : 0;
    }
    bool pressed = mouse.dwEventFlags == 0 || mouse.dwEventFlags == DOUBLE_CLICK;
    if (!pressed || (mouse.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED) == 0)
        return 0;
    *press = MouseCell{ mouse.dwMousePosition.Y, mouse.dwMousePosition.X };
    return MOUSE_PRESS_WORD;
}

unsigned short next_console_key(ConsoleEvents& events, bool (*screen_changed)(), KeyRepeats* repeats,
                                MouseCell* press)
{
    if (repeats->left > 0) {
        repeats->left--;
        return repeats->word;
    }
    for (;;) {
        if (screen_changed())
            return resized_word;
        INPUT_RECORD record;
        int got = events.next_event(RESIZE_LOOK_MS, &record);
        if (got < 0)
            return esc_word;
        if (got == 1 && record.EventType == MOUSE_EVENT) {
            unsigned short mouse = mouse_event_word(record.Event.MouseEvent, press);
            if (mouse != 0)
                return mouse;
        }
        if (got == 0 || record.EventType != KEY_EVENT)
            continue;
        unsigned short key = key_event_word(record.Event.KeyEvent);
        if (key == 0)
            continue;
        int repeat_count = record.Event.KeyEvent.wRepeatCount;
        *repeats = KeyRepeats{ key, repeat_count > 1 ? repeat_count - 1 : 0 };
        return key;
    }
}

namespace {

HANDLE mouse_input = nullptr;
DWORD found_input_mode = 0;
volatile LONG input_mode_changed = 0;

bool mouse_wanted()
{
    const char* setting = environment_text("RECDIR_MOUSE");
    return setting == nullptr || std::strcmp(setting, "0") != 0;
}

// The mouse's events while a key is awaited; the console's own selection by
// the mouse (quick edit) would take them instead.
void report_mouse(HANDLE input, DWORD mode)
{
    if (!mouse_wanted())
        return;
    mouse_input = input;
    found_input_mode = mode;
    DWORD reporting = (mode | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS) & ~(DWORD)ENABLE_QUICK_EDIT_MODE;
    if (SetConsoleMode(input, reporting))
        InterlockedExchange(&input_mode_changed, 1);
}

} // namespace

void restore_console_input()
{
    if (InterlockedExchange(&input_mode_changed, 0) != 0)
        SetConsoleMode(mouse_input, found_input_mode | ENABLE_EXTENDED_FLAGS);
}

unsigned short read_keystroke(bool (*screen_changed)(), MouseCell* press)
{
    static KeyRepeats repeats = { 0, 0 };
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE)
        return esc_word;
    if (!GetConsoleMode(input, &mode)) {
        HandleBytes bytes(input);
        return decode_key(bytes);
    }
    report_mouse(input, mode);
    InputEvents events(input);
    unsigned short key = next_console_key(events, screen_changed, &repeats, press);
    restore_console_input();
    return key;
}
