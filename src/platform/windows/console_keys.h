// Keys from standard input as PC keys: the AX word of INT 16h function 00h,
// scan code in the high byte, character in the low one (0 for an extended key).
#pragma once

#include "key_decoder.h"

#include <windows.h>

// The word of one console key event; 0 for an event that is no PC keystroke
// (a key's release, a modifier alone, a key the console could not name). ESC
// and ENTER are told by their virtual keys, whatever character comes with
// them; with Alt a character key gives its scan code alone, as on the PC.
unsigned short key_event_word(const KEY_EVENT_RECORD& key);

// The word of one console mouse event, as a Linux terminal's mouse reports
// read: the first button pressed is MOUSE_PRESS_WORD, its cell in the
// console's buffer stored in *press; the wheel turned away from the user or
// towards them the up or down arrow; 0 for any other event.
unsigned short mouse_event_word(const MOUSE_EVENT_RECORD& mouse, MouseCell* press);

// Where a console's input events come from.
class ConsoleEvents {
public:
    // 1 and the next event, 0 when none came within wait_ms milliseconds, -1
    // when the input is gone.
    virtual int next_event(int wait_ms, INPUT_RECORD* record) = 0;

protected:
    ~ConsoleEvents() = default;
};

// A keystroke's repeats not yet delivered.
struct KeyRepeats {
    unsigned short word;
    int left;
};

// The word of the next keystroke among the events, waiting as long as it
// takes: a key the console reports held down for several repeats gives its
// word that many times. The resize key once screen_changed() holds, which is
// asked at every event and at least four times a second, as a console need
// not report a resize of its window; ESC once the input is gone. A press of
// the mouse's button gives its word, its buffer cell in *press.
unsigned short next_console_key(ConsoleEvents& events, bool (*screen_changed)(), KeyRepeats* repeats,
                                MouseCell* press);

// The bytes of keystrokes that do not come from a console: a pipe's, which
// may keep the rest of a key's sequence waiting, or a file's.
class HandleBytes : public ByteSource {
public:
    explicit HandleBytes(HANDLE input);
    int next_byte(int wait_ms) override;

private:
    bool byte_within(int wait_ms);
    HANDLE input_;
    bool pipe_;
};

// The word of the next keystroke on standard input: a console's, or the
// bytes of a pipe or file as a terminal's are read (decode_key), whose end
// reads as ESC. While a console's key is awaited it reports the mouse too,
// unless RECDIR_MOUSE is "0", and its own selection by the mouse is off.
unsigned short read_keystroke(bool (*screen_changed)(), MouseCell* press);

// Puts back the console input's mode as the run found it, should the run end
// while a key is awaited. Safe to call from the control handler.
void restore_console_input();
