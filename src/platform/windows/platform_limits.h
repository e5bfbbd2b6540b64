// How long the run's texts may be on Windows, each with its terminator, and how cmd is called.
#pragma once

enum {
    // A pathname as typed, and the directory part it becomes, which keeps a
    // little room for "*.*" in place of a special name part. Windows' own
    // paths of MAX_PATH fit either.
    PATHNAME_WIDTH = 1024,
    DIRECTORY_WIDTH = 1000,
    CURRENT_DIR_WIDTH = 1024,
    // An editor's path with its options, as on Linux.
    COMMAND_WORD_WIDTH = 256,
    PRINT_WIDTH = 4096,
    // COMSPEC: cmd.exe's path, a few dozen characters where Windows puts it.
    INTERPRETER_PATH_WIDTH = 1024,
    // cmd reads at most 8,191 characters of a command line, its own switches
    // included.
    SHELL_TAIL_WIDTH = 8192,
};

// Windows writes '\' between directories; cmd's own commands take "/x" for a switch.
#define PATH_SEPARATOR '\\'

// cmd runs the one command that follows /C and ends; with /S it takes that
// command between the outer pair of quotes exactly as it stands.
#define INTERPRETER_SWITCH "/s /c"

// Without COMSPEC nothing is run: Windows always sets it, as DOS did.
#define INTERPRETER_FALLBACK_PATH nullptr
