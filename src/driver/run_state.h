// The record of one run, from the argument words to the exit code.
#pragma once

#include "platform/backend.h"
#include "selection/recency_list.h"

enum {
    SPECIAL_PATTERN_WIDTH = 15,
    // command word, blank, path, line end
    COMMAND_LINE_WIDTH = COMMAND_WORD_WIDTH + DIRECTORY_WIDTH + 1,
    MAX_ARGUMENT_WORDS = 31,
};

enum {
    EXIT_DONE = 0,
    EXIT_HELP = 1,
    EXIT_FAILED = 2,
};

struct RunState {
    char command_word[COMMAND_WORD_WIDTH];
    bool auto_select;
    bool direct_run;
    bool exclude;
    char pathname[PATHNAME_WIDTH];
    char directory_part[DIRECTORY_WIDTH];
    char special_pattern[SPECIAL_PATTERN_WIDTH];
    bool special_in_force;
    RecencyList recency;
    int chosen_index;
    int outcome;
    char command_line[COMMAND_LINE_WIDTH];
};

static_assert(PATHNAME_WIDTH >= DIRECTORY_WIDTH + 2, "a special name part becomes *.*");
