// Ctrl-C, Ctrl-Break and the closing of the console.
#include "console_control.h"

#include "console_keys.h"
#include "console_screen.h"

#include <windows.h>

namespace {

const int most_steps = 4;
EndingStep steps[most_steps];
volatile LONG step_count = 0;
volatile LONG command_running = 0;

// The run ends as Windows' own handler ends a program on Ctrl-C, with
// STATUS_CONTROL_C_EXIT (not every host's handler gives that code); on the
// console's closing Windows' handler ends it.
BOOL WINAPI on_control(DWORD event)
{
    bool keyboard = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    if (keyboard && command_running != 0)
        return TRUE;
    for (LONG k = 0; k < step_count; k++)
        steps[k]();
    restore_console_input();
    restore_console(true);
    if (keyboard)
        ExitProcess(STATUS_CONTROL_C_EXIT);
    return FALSE;
}

} // namespace

void watch_console_control()
{
    SetConsoleCtrlHandler(on_control, TRUE);
}

void add_ending_step(EndingStep step)
{
    if (step_count < most_steps) {
        steps[step_count] = step;
        InterlockedIncrement(&step_count);
    }
}

void set_command_running(bool running)
{
    InterlockedExchange(&command_running, running ? 1 : 0);
}
