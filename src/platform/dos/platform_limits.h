// Widths of the run's path texts under DOS; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 100,
    DIRECTORY_WIDTH = 67,
    PRINT_WIDTH = 256,
    CURRENT_DIR_WIDTH = 68,
    SHELL_TAIL_WIDTH = 128,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '\\'

// The interpreter's switch that makes it run one command and end.
#define INTERPRETER_SWITCH "/C"

// Where the interpreter is looked up when COMSPEC is not set (0: nowhere else).
#define INTERPRETER_FALLBACK 0
