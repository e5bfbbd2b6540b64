// Widths of the run's path texts under DOS; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 100,
    DIRECTORY_WIDTH = 67,
    PRINT_WIDTH = 256,
    CURRENT_DIR_WIDTH = 68,
    // An interpreter's path, at most 64 characters.
    INTERPRETER_PATH_WIDTH = 65,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '\\'

// The interpreter run when COMSPEC names none (null: none).
#define INTERPRETER_FALLBACK_PATH nullptr
