// A stand-in command interpreter: writes its argument words, current directory,
// terminal settings, interrupt disposition and environment into the file
// RECORD_INTERPRETER_LOG names, one "arg=", "cwd=", "tty=", "sigint=" or
// "env=" line each. Then, as far as they are set, it sends the interrupt to
// its whole process group as the terminal's Ctrl-C would
// (RECORD_INTERPRETER_INTERRUPT), changes into RECORD_INTERPRETER_CHDIR and
// ends with the status RECORD_INTERPRETER_EXIT.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

extern char** environ;

// "cooked" when standard input is a terminal in line mode with echo and signal
// keys, "raw" when it is a terminal otherwise, "none" when it is no terminal.
static const char* terminal_state()
{
    struct termios settings;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &settings) != 0)
        return "none";
    const tcflag_t line_mode = ICANON | ECHO | ISIG;
    bool cooked = (settings.c_lflag & line_mode) == line_mode && (settings.c_iflag & ICRNL) != 0;
    return cooked ? "cooked" : "raw";
}

static const char* interrupt_disposition()
{
    struct sigaction action;
    sigaction(SIGINT, nullptr, &action);
    if (action.sa_handler == SIG_DFL)
        return "default";
    return action.sa_handler == SIG_IGN ? "ignored" : "caught";
}

int main(int argc, char** argv)
{
    const char* log_path = std::getenv("RECORD_INTERPRETER_LOG");
    if (log_path == nullptr)
        return 125;
    std::FILE* log = std::fopen(log_path, "w");
    if (log == nullptr)
        return 126;
    for (int i = 0; i < argc; i++)
        std::fprintf(log, "arg=%s\n", argv[i]);
    char directory[4096];
    std::fprintf(log, "cwd=%s\n", getcwd(directory, sizeof directory) ? directory : "");
    std::fprintf(log, "tty=%s\n", terminal_state());
    std::fprintf(log, "sigint=%s\n", interrupt_disposition());
    for (char** variable = environ; *variable != nullptr; variable++)
        std::fprintf(log, "env=%s\n", *variable);
    std::fclose(log);

    if (std::getenv("RECORD_INTERPRETER_INTERRUPT") != nullptr)
        kill(0, SIGINT);
    if (const char* target = std::getenv("RECORD_INTERPRETER_CHDIR"))
        if (chdir(target) != 0)
            return 124;
    const char* status = std::getenv("RECORD_INTERPRETER_EXIT");
    return status != nullptr ? std::atoi(status) : 0;
}
