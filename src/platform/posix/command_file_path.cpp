// The command file's place: RECDIR_COMMAND_FILE when set, else RECDIR$$.BAT here.
#include "command_file_path.h"

#include "platform/command_file.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

const char* command_file_path(void)
{
    const char* path = std::getenv("RECDIR_COMMAND_FILE");
    return path != nullptr && path[0] != '\0' ? path : command_file_name;
}

bool command_file_place_given(void)
{
    return command_file_path() != command_file_name;
}

// A place given through RECDIR_COMMAND_FILE belongs to a program that runs
// the line it finds there, such as the shell functions: a line without a file
// would run the bare command.
bool command_file_takes_bare_line(void)
{
    return !command_file_place_given();
}

// Only a name equal to the file's own is looked at further, so a large
// listing pays one comparison a file. The path is read once: the run does
// not change its own environment.
bool is_command_file(int directory_fd, const char* host_name)
{
    static const char* const path = command_file_path();
    if (path == command_file_name)
        return false;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    if (std::strcmp(host_name, name) != 0)
        return false;
    std::string directory = slash == nullptr ? "." : slash == path ? "/" : std::string(path, slash);
    struct stat listed, own;
    return fstat(directory_fd, &listed) == 0 && stat(directory.c_str(), &own) == 0
        && listed.st_dev == own.st_dev && listed.st_ino == own.st_ino;
}
