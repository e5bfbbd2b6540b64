// The run's signals: write failures reported rather than fatal, and ending signals that undo what the run left half done.
#pragma once

#include <csignal>

// At start-up: SIGPIPE and SIGXFSZ are ignored for the run, so that a write to
// a closed pipe or past the file size limit fails and is reported.
void ignore_write_signals();

// Adds to set the signals that only this run ignores: a program it starts gets
// them back at their default, as the run itself found them.
void add_run_ignored_signals(sigset_t* set);

// An async-signal-safe step that an ending signal (interrupt, termination,
// hang-up, quit, alarm, the user signals) runs before the run ends as the
// signal would. The handlers are installed with the first step; the steps run
// in the order they were added, at most four of them.
using EndingStep = void (*)();
void add_ending_step(EndingStep step);

// Holds the ending signals back while the run changes what a step undoes.
void block_ending_signals(sigset_t* saved);
void unblock_ending_signals(const sigset_t* saved);
