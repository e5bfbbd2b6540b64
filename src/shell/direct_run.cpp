// The direct run and the command interpreter launch.
#include "shell/direct_run.h"

int shell_command(const char*, char* interpreter) { interpreter[0] = 0; return SHELL_NO_INTERPRETER; }
int run_direct(const char* command_line, char* interpreter) { return shell_command(command_line, interpreter); }
