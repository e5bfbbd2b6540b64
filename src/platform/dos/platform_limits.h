// Widths of the run's path texts under DOS; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 100,
    DIRECTORY_WIDTH = 67,
    PRINT_WIDTH = 256,
    CURRENT_DIR_WIDTH = 68,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '\\'

// Where the interpreter is looked up when COMSPEC is not set (null: nowhere else).
#define INTERPRETER_FALLBACK nullptr
