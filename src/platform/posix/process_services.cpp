// Process services over POSIX: drive letters over host directories, the host
// environment, and the interpreter run as a child process while this one waits.
#include "platform/process.h"

#include "drives.h"
#include "platform/dos_errors.h"
#include "platform/runtime.h"
#include "platform/backend.h"

#include "run_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int dos_code_of_errno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return DOS_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return DOS_ACCESS_DENIED;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
        return DOS_NOT_ENOUGH_MEMORY;
    case ENOEXEC:
    case ELIBBAD:
        return DOS_BAD_FORMAT;
    default:
        return DOS_GENERAL_FAILURE;
    }
}

// The command of a tail: what follows the switch and its blank, without the line end and the CR.
std::string command_of_tail(const char* tail)
{
    std::string text = tail + std::strlen(INTERPRETER_SWITCH) + 1;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Starts path with the arguments and waits for it: 0 when it ran and ended,
// else the DOS code of the reason it could not start. Like system(), the wait
// ignores the terminal's interrupt and quit keys, which reach the child alone;
// a key this program was started ignoring stays ignored in the child too, and
// so do the write signals.
int spawn_and_wait(const char* path, char* const* arguments)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction saved_interrupt;
    struct sigaction saved_quit;
    sigaction(SIGINT, &ignore, &saved_interrupt);
    sigaction(SIGQUIT, &ignore, &saved_quit);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (saved_interrupt.sa_handler != SIG_IGN)
        sigaddset(&defaults, SIGINT);
    if (saved_quit.sa_handler != SIG_IGN)
        sigaddset(&defaults, SIGQUIT);
    add_run_ignored_signals(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    int error = posix_spawn(&child, path, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    int result = 0;
    if (error != 0) {
        result = dos_code_of_errno(error);
    } else {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            continue;
    }

    sigaction(SIGINT, &saved_interrupt, nullptr);
    sigaction(SIGQUIT, &saved_quit, nullptr);
    return result;
}

} // namespace

int get_current_drive(void)
{
    return current_drive();
}

// A drive other than the current one has no directory of its own to be in on
// this host: its current directory is its root.
int get_current_dir(int drive, char* buffer)
{
    int letter = drive == 0 ? current_drive() : drive - 1;
    std::string root;
    if (!drive_root(letter, &root))
        return DOS_INVALID_DRIVE;
    std::string below;
    if (letter == current_drive()) {
        std::string current;
        if (!host_current_directory(&current) || !path_below_root(canonical_root(root), current, &below))
            return DOS_PATH_NOT_FOUND;
    }
    std::string text = std::string(1, (char)('A' + letter)) + ":\\" + below;
    if (text.size() + 1 > CURRENT_DIR_WIDTH)
        return DOS_BAD_LENGTH;
    for (char& c : text)
        if (c == '/')
            c = '\\';
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

int change_dir(const char* path)
{
    std::string host_directory;
    int code = resolve_directory(path, &host_directory);
    if (code != 0)
        return code;
    if (chdir(host_directory.c_str()) != 0)
        return errno == EACCES ? DOS_ACCESS_DENIED : (int)DOS_PATH_NOT_FOUND;
    return 0;
}

// The name, "=" included, matches the start of a variable only, so that
// MYCOMSPEC= never answers for COMSPEC=.
char* get_env_value(const char* name, int maximum_length)
{
    if (maximum_length < 0)
        return nullptr;
    std::size_t name_length = std::strlen(name);
    for (char** variable = environ; *variable != nullptr; variable++) {
        if (std::strncmp(*variable, name, name_length) != 0)
            continue;
        const char* value = *variable + name_length;
        std::size_t length = std::strlen(value);
        if (length > (std::size_t)maximum_length)
            length = (std::size_t)maximum_length;
        char* copy = (char*)obtain_block(maximum_length + 1);
        if (copy == nullptr)
            return nullptr;
        std::memcpy(copy, value, length);
        copy[length] = '\0';
        return copy;
    }
    return nullptr;
}

int find_normal_file(const char* path)
{
    struct stat status;
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return DOS_FILE_NOT_FOUND;
    return 0;
}

// The command goes to the interpreter as one argument after its switch, and
// the interpreter splits it. The host gives memory back by itself.
int run_interpreter(const char* path, const char* tail)
{
    std::string command = command_of_tail(tail);
    std::string program = path;
    std::string interpreter_switch = INTERPRETER_SWITCH;
    char* arguments[] = { program.data(), interpreter_switch.data(), command.data(), nullptr };
    return -spawn_and_wait(path, arguments);
}
