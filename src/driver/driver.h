// The driver's phases, each in a file of its own, and the entry routine that runs them.
#pragma once

#include "driver/run_state.h"

// The program's entry routine over its argument words; returns the exit code.
int run_recdir(int word_count, const char* const* words);

// Splits a command tail at white space into at most max_words words, in place.
int split_words(char* tail, const char** words, int max_words);

void init_run_state(RunState* run);

// Reads the switches of RECDIRCMD, then the argument words, into run. false to
// go on; true when the run ends here, with *exit_code: 0 after --help or
// --version, 1 after -H, 2 after a refused or over-long word.
bool parse_arguments(int word_count, const char* const* words, RunState* run, int* exit_code);

// The help screen; the banner, on a cleared screen; "recdir 1.4".
void print_help(void);
void print_banner(void);
void print_version(void);

// The pathname phases: default, trailing star, directory part, special
// prefix. 0, or 2 after an over-long text or a search short of memory was
// reported.
int normalise_pathname(RunState* run);

// Builds the command line and writes or runs it; the exit code of the run.
int output_command(RunState* run);

// Reports a text beyond the width it must fit, as "<what> too long (<text>
// <tail>). Processing Terminated", the two texts run together; without text,
// as "<what> too long. Processing Terminated". Returns the exit code 2.
int refuse_too_long(const char* what, const char* text, const char* tail);

// Reports on standard error that the host had not the memory to search the
// directory part (as typed; empty for the current directory), as
// "recdir: not enough memory to read <directory>". Returns the exit code 2.
int refuse_short_of_memory(const char* directory_part);

// Tells on standard error why the search the host could not carry out found
// nothing (a directory missing, unreadable or a file, a plain name that names
// nothing), as Linux tools tell it: "recdir: <pathname>: <cause>", with the
// pathname as typed. Nothing where the host gives no cause.
void report_search_failure(const char* typed_pathname);
