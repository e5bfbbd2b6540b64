// The run's signals: write failures reported rather than fatal, and ending signals that undo what the run left half done.
#include "run_signals.h"

static const int write_signals[] = {SIGPIPE, SIGXFSZ};
static const int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2};

static sigset_t ignored_for_run;

enum { MAX_STEPS = 4 };
static EndingStep steps[MAX_STEPS];
static volatile sig_atomic_t step_count = 0;

void ignore_write_signals()
{
    sigemptyset(&ignored_for_run);
    for (int number : write_signals) {
        struct sigaction ignore = {};
        struct sigaction found = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(number, &ignore, &found);
        if (found.sa_handler != SIG_IGN)
            sigaddset(&ignored_for_run, number);
    }
}

void add_run_ignored_signals(sigset_t* set)
{
    for (int number : write_signals)
        if (sigismember(&ignored_for_run, number) == 1)
            sigaddset(set, number);
}

// Ends the run as the signal would have, once every step has run.
static void on_ending_signal(int number)
{
    for (int k = 0; k < step_count; k++)
        steps[k]();
    signal(number, SIG_DFL);
    raise(number);  // delivered as the handler returns
}

void add_ending_step(EndingStep step)
{
    if (step_count == MAX_STEPS)
        return;
    sigset_t saved;
    block_ending_signals(&saved);
    steps[step_count] = step;
    step_count = step_count + 1;
    if (step_count == 1) {
        for (int number : ending_signals) {
            struct sigaction action = {};
            action.sa_handler = on_ending_signal;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            sigaction(number, &action, nullptr);
        }
    }
    unblock_ending_signals(&saved);
}

void block_ending_signals(sigset_t* saved)
{
    sigset_t ending;
    sigemptyset(&ending);
    for (int number : ending_signals)
        sigaddset(&ending, number);
    sigprocmask(SIG_BLOCK, &ending, saved);
}

void unblock_ending_signals(const sigset_t* saved)
{
    sigprocmask(SIG_SETMASK, saved, nullptr);
}
