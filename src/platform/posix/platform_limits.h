// Widths of the run's path texts on this host; each includes the terminator.
#pragma once

enum {
    PATHNAME_WIDTH = 1024,
    // The command word: an editor's path with its options, as VISUAL or
    // EDITOR may hold them ("/usr/bin/emacsclient -t -a ''").
    COMMAND_WORD_WIDTH = 256,
    // The normalised pathname lives in this width too; a special name part
    // becomes "*.*", so the pathname keeps a little room beyond it.
    DIRECTORY_WIDTH = 1000,
    PRINT_WIDTH = 4096,
    CURRENT_DIR_WIDTH = 1024,
    // What the interpreter is handed: its switch, a blank, the command, a CR.
    SHELL_TAIL_WIDTH = 2048,
    // An interpreter's path, as long as the host's own paths may be (PATH_MAX).
    INTERPRETER_PATH_WIDTH = 4096,
};

// The separator this host writes between directories.
#define PATH_SEPARATOR '/'

// The interpreter's switch that makes it run one command and end.
#define INTERPRETER_SWITCH "-c"

// The interpreter run when COMSPEC names none (null: none). The line is
// quoted for a POSIX shell, so a POSIX shell runs it, whatever SHELL says.
#define INTERPRETER_FALLBACK_PATH "/bin/sh"
