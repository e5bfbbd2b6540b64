// The direct run: the command line carried out at once by the command interpreter.
#pragma once

enum {
    SHELL_NO_INTERPRETER = 19,
    SHELL_INTERPRETER_MISSING = 20,
};

enum { INTERPRETER_PATH_WIDTH = 65 };

// Saves the current directory, runs the command line and returns to the saved
// directory. The result of shell_command; interpreter receives the
// interpreter's path for the caller's message (empty when none).
int run_direct(const char* command_line, char* interpreter);

// Runs command through the command interpreter (COMSPEC, else the host's
// fallback variable). 0 when it ran, whatever the command did; 19 when no
// interpreter is named, 20 when no normal file stands at its path, or the code
// of the launch that failed (24 when the command does not fit, negative when
// the interpreter could not start).
int shell_command(const char* command, char* interpreter);
