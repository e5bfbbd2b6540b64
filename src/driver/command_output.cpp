// The output phase: the command line, written to the command file or run at once.
#include "driver/driver.h"
#include "platform/command_file.h"
#include "platform/console.h"
#include "platform/runtime.h"
#include "shell/direct_run.h"

static int report_launch(int result, const char* interpreter)
{
    if (result == 0)
        return EXIT_DONE;
    if (result == SHELL_INTERPRETER_TOO_LONG)
        return refuse_too_long("COMSPEC", nullptr, nullptr);
    if (result == SHELL_NO_INTERPRETER)
        print_text("Error running command: no command interpreter (COMSPEC)\n");
    else if (result == SHELL_INTERPRETER_MISSING)
        print_text("Error running command: %s not found\n", interpreter);
    else
        print_text("Error running command: %s could not be started (error %d)\n", interpreter,
                   result < 0 ? -result : result);
    return EXIT_FAILED;
}

// A cancelled direct run runs nothing and leaves any earlier command file alone.
static int run_command_line(RunState* run)
{
    if (run->outcome != EXIT_DONE)
        return run->outcome;
    char interpreter[INTERPRETER_PATH_WIDTH];
    interpreter[0] = '\0';
    return report_launch(run_direct(run->command_line, interpreter), interpreter);
}

// The file is written whole or not at all: a write, flush or close that fails
// is reported, and the run fails with it.
static int write_command_file(RunState* run)
{
    if (run->outcome == EXIT_DONE)
        print_text("Command generated ===> %s\n", run->command_line);
    bool write_failed = command_file_write(run->command_line) != 0;
    bool close_failed = command_file_close() != 0;
    if (write_failed || close_failed) {
        print_text("Error writing output file %s\n", command_file_path());
        return EXIT_FAILED;
    }
    return run->outcome;
}

// After a cancel the line holds the command word alone: a batch file gets it,
// a place that a program reads to run the line gets nothing.
int output_command(RunState* run)
{
    if (!run->direct_run && run->outcome != EXIT_DONE && !command_file_takes_bare_line())
        return run->outcome;
    if (!run->direct_run && command_file_create(command_file_path()) != 0) {
        print_text("Error Creating output file %s\n", command_file_path());
        return EXIT_FAILED;
    }
    format_text(run->command_line, COMMAND_LINE_WIDTH, "%s %s\n", run->command_word, run->directory_part);
    if (run->direct_run)
        return run_command_line(run);
    return write_command_file(run);
}
