// The direct run and the command interpreter launch.
#include "shell/direct_run.h"

#include "platform/process.h"
#include "platform/runtime.h"
#include "platform_limits.h"

enum {
    // DOS's code for a buffer the heap could not supply.
    NOT_ENOUGH_MEMORY = 8,
    INTERPRETER_PATH_LIMIT = INTERPRETER_PATH_WIDTH - 1,
};

// The interpreter named by COMSPEC, else by the host's fallback variable, cut
// to INTERPRETER_PATH_LIMIT characters; a copy the caller releases, or null.
// An empty value names no interpreter.
static char* find_interpreter(void)
{
    const char* const names[] = { "COMSPEC=", INTERPRETER_FALLBACK };
    for (const char* name : names) {
        if (name == 0)
            continue;
        char* path = get_env_value(name, INTERPRETER_PATH_LIMIT);
        if (path == 0)
            continue;
        if (path[0] != '\0')
            return path;
        release_block(path);
    }
    return 0;
}

// The tail text: the switch, one blank, the command unchanged and a CR. The
// blank is for DOSBox's shell, which needs it; COMMAND.COM takes it as well.
// 0, or SHELL_COMMAND_TOO_LONG when it would not fit in width bytes with the
// terminator, and then nothing is written.
static int build_tail_text(char* tail, int width, const char* command)
{
    int switch_length = text_length(INTERPRETER_SWITCH);
    int command_length = text_length(command);
    if (switch_length + 1 + command_length + 2 > width)
        return SHELL_COMMAND_TOO_LONG;
    text_copy(tail, INTERPRETER_SWITCH);
    tail[switch_length] = ' ';
    text_copy(tail + switch_length + 1, command);
    tail[switch_length + 1 + command_length] = '\r';
    tail[switch_length + 1 + command_length + 1] = '\0';
    return 0;
}

// Builds the tail and runs the interpreter at path with it.
static int launch_interpreter(const char* path, const char* command)
{
    char* tail = (char*)obtain_block(SHELL_TAIL_WIDTH);
    if (tail == 0)
        return NOT_ENOUGH_MEMORY;
    int result = build_tail_text(tail, SHELL_TAIL_WIDTH, command);
    if (result == 0)
        result = exec_program(path, tail, 0);
    release_block(tail);
    return result;
}

int shell_command(const char* command, char* interpreter)
{
    interpreter[0] = '\0';
    char* path = find_interpreter();
    if (path == 0)
        return SHELL_NO_INTERPRETER;
    text_copy(interpreter, path);
    int result = SHELL_INTERPRETER_MISSING;
    if (find_normal_file(path) == 0)
        result = launch_interpreter(path, command);
    release_block(path);
    return result;
}

// Without a saved directory there is nothing to return to, and the directory
// is left as the command left it.
int run_direct(const char* command_line, char* interpreter)
{
    char saved_directory[CURRENT_DIR_WIDTH];
    int saved = get_current_dir(0, saved_directory) == 0;
    unsigned granted = 0;
    shrink_memory(&granted);
    int result = shell_command(command_line, interpreter);
    if (saved)
        change_dir(saved_directory);
    return result;
}
