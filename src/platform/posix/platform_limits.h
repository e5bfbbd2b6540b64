// Widths of the run's path texts on this host; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 1024,
    // The normalised pathname lives in this width too; a special name part
    // becomes "*.*", so the pathname keeps a little room beyond it.
    DIRECTORY_WIDTH = 1000,
    PRINT_WIDTH = 4096,
    CURRENT_DIR_WIDTH = 1024,
    // What the interpreter is handed: its switch, a blank, the command, a CR.
    SHELL_TAIL_WIDTH = 2048,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '/'

// The interpreter's switch that makes it run one command and end.
#define INTERPRETER_SWITCH "-c"

// Where the interpreter is looked up when COMSPEC is not set (null: nowhere else).
#define INTERPRETER_FALLBACK "SHELL="
