// Whether a listed file is the one RECDIR_COMMAND_FILE names: the same name in the same directory.
#include "host.h"

#include "dir_search.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

// Only a name equal to the file's own is looked at further.
bool listed_file_is(const char* host_name, const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    if (std::strcmp(host_name, name) != 0)
        return false;
    std::string directory = slash == nullptr ? "." : slash == path ? "/" : std::string(path, slash);
    struct stat listed, own;
    return fstat(search_directory_fd(), &listed) == 0 && stat(directory.c_str(), &own) == 0
        && listed.st_dev == own.st_dev && listed.st_ino == own.st_ino;
}
