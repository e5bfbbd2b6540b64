// The direct run: the interpreter found, its command tail built, and the directory kept.
#include "shell/direct_run.h"

#include "platform/process.h"
#include "platform/runtime.h"

enum { INTERPRETER_PATH_LIMIT = INTERPRETER_PATH_WIDTH - 1 };

// Copies into path (INTERPRETER_PATH_WIDTH bytes) the interpreter COMSPEC
// names, else the host's fallback; 0, or the SHELL_ code of why there is none.
// An empty COMSPEC names none. A path is never cut: a shorter one could name
// another program.
static int find_interpreter(char* path)
{
    char* named = get_env_value("COMSPEC=", INTERPRETER_PATH_LIMIT + 1);
    if (named != nullptr && named[0] != '\0') {
        int result = 0;
        if (text_length(named) > INTERPRETER_PATH_LIMIT)
            result = SHELL_INTERPRETER_TOO_LONG;
        else
            text_copy(path, named);
        release_block(named);
        return result;
    }
    if (named != nullptr)
        release_block(named);
    const char* fallback = INTERPRETER_FALLBACK_PATH;
    if (fallback == nullptr)
        return SHELL_NO_INTERPRETER;
    text_copy(path, fallback);
    return 0;
}

// The command tail as DOS hands one to a program: the switch, one blank, the
// command unchanged and a CR. The blank is for DOSBox's shell, which needs it;
// COMMAND.COM takes it as well. False when it would not fit in
// SHELL_TAIL_WIDTH bytes with the terminator, and then nothing is written.
static bool build_tail(char* tail, const char* command)
{
    int switch_length = text_length(INTERPRETER_SWITCH);
    int command_length = text_length(command);
    if (switch_length + 1 + command_length + 2 > SHELL_TAIL_WIDTH)
        return false;
    text_copy(tail, INTERPRETER_SWITCH);
    tail[switch_length] = ' ';
    text_copy(tail + switch_length + 1, command);
    tail[switch_length + 1 + command_length] = '\r';
    tail[switch_length + 1 + command_length + 1] = '\0';
    return true;
}

int shell_command(const char* command, char* interpreter)
{
    // Static: on DOS the stack has no room to spare.
    static char tail[SHELL_TAIL_WIDTH];
    interpreter[0] = '\0';
    int result = find_interpreter(interpreter);
    if (result != 0)
        return result;
    if (find_normal_file(interpreter) != 0)
        return SHELL_INTERPRETER_MISSING;
    if (!build_tail(tail, command))
        return DOS_BAD_LENGTH;
    return run_interpreter(interpreter, tail);
}

// Without a saved directory there is nothing to return to, and the directory
// is left as the command left it. The launch itself gives back the memory
// that the interpreter needs.
int run_direct(const char* command_line, char* interpreter)
{
    char saved_directory[CURRENT_DIR_WIDTH];
    bool saved = get_current_dir(0, saved_directory) == 0;
    int result = shell_command(command_line, interpreter);
    if (saved)
        change_dir(saved_directory);
    return result;
}
