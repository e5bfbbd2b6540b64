// Widths of the run's path texts on Windows; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 1024,
    // The command word: an editor's path with its options, as on Linux.
    COMMAND_WORD_WIDTH = 256,
    // The normalised pathname lives in this width too; a special name part
    // becomes "*.*", so the pathname keeps a little room beyond it.
    DIRECTORY_WIDTH = 1000,
    PRINT_WIDTH = 4096,
    CURRENT_DIR_WIDTH = 1024,
    // What cmd takes at most: the whole command line it is started with, in
    // UTF-16 units.
    SHELL_TAIL_WIDTH = 8192,
    // An interpreter's path: Windows' long paths reach 32,767 UTF-16 units;
    // COMSPEC names one of a few dozen.
    INTERPRETER_PATH_WIDTH = 1024,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '\\'

// The interpreter's switches that make it run one command and end: /S takes
// the command between the outer pair of quotes as it stands.
#define INTERPRETER_SWITCH "/s /c"

// The interpreter run when COMSPEC names none (null: none, as on DOS).
#define INTERPRETER_FALLBACK_PATH nullptr
