// Ctrl-C, Ctrl-Break and the closing of the console: the run undoes what it
// left half done, then ends as those end a program; while a command it runs
// is on, they reach that command only.
#pragma once

// Once, at the start: the handler goes in.
void watch_console_control();

// A step the handler runs, on a thread of its own, before the run ends; the
// steps run in the order they were added, at most four of them.
using EndingStep = void (*)();
void add_ending_step(EndingStep step);

// While true, Ctrl-C and Ctrl-Break leave this run alone.
void set_command_running(bool running);
