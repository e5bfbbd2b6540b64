// The direct run and the command interpreter launch.
#include "shell/direct_run.h"

#include "platform/process.h"
#include "platform/runtime.h"
#include "platform_limits.h"

enum { INTERPRETER_PATH_LIMIT = INTERPRETER_PATH_WIDTH - 1 };

// The interpreter named by COMSPEC, else by the host's fallback variable, cut
// to INTERPRETER_PATH_LIMIT characters; a copy the caller releases, or null.
// An empty value names no interpreter.
static char* find_interpreter(void)
{
    const char* const names[] = { "COMSPEC=", INTERPRETER_FALLBACK };
    for (const char* name : names) {
        if (name == nullptr)
            continue;
        char* path = get_env_value(name, INTERPRETER_PATH_LIMIT);
        if (path == nullptr)
            continue;
        if (path[0] != '\0')
            return path;
        release_block(path);
    }
    return nullptr;
}

int shell_command(const char* command, char* interpreter)
{
    interpreter[0] = '\0';
    char* path = find_interpreter();
    if (path == nullptr)
        return SHELL_NO_INTERPRETER;
    text_copy(interpreter, path);
    int result = SHELL_INTERPRETER_MISSING;
    if (find_normal_file(path) == 0)
        result = run_interpreter(path, command);
    release_block(path);
    return result;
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
