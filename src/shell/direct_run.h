// The direct run: the command line carried out at once by the command interpreter.
#pragma once

#include "platform/backend.h"

enum {
    SHELL_NO_INTERPRETER = 19,
    SHELL_INTERPRETER_MISSING = 20,
    SHELL_INTERPRETER_TOO_LONG = 21,
};

// Saves the current directory, runs the command line and returns to the saved
// directory. The result of shell_command; interpreter (INTERPRETER_PATH_WIDTH
// bytes) receives the interpreter's path for the caller's message (empty when
// none).
int run_direct(const char* command_line, char* interpreter);

// Runs command through the command interpreter: the one COMSPEC names, else
// the host's fallback. 0 when it ran, whatever the command did; 19 when no
// interpreter is named, 20 when no normal file stands at its path, 21 when
// COMSPEC is longer than INTERPRETER_PATH_WIDTH holds (nothing runs), or the
// code of the launch that failed (24 when the command does not fit, negative
// when the interpreter could not start).
int shell_command(const char* command, char* interpreter);
