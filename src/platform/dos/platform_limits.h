// Widths of the run's path texts under DOS; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 100,
    // The command word: a program's name, perhaps with a switch.
    COMMAND_WORD_WIDTH = 20,
    DIRECTORY_WIDTH = 67,
    PRINT_WIDTH = 256,
    CURRENT_DIR_WIDTH = 68,
    // An interpreter's path, at most 64 characters.
    INTERPRETER_PATH_WIDTH = 65,
    // What the interpreter is handed: its switch, a blank, the command, a CR
    // and the terminator, in the 128 bytes of a program's command tail.
    SHELL_TAIL_WIDTH = 128,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '\\'

// The interpreter's switch that makes it run one command and end.
#define INTERPRETER_SWITCH "/C"

// The interpreter run when COMSPEC names none (null: none).
#define INTERPRETER_FALLBACK_PATH nullptr
