// The paths of a command line as a POSIX shell needs them: the directory part and the chosen file.
#include "platform/command_path.h"

#include "command_path_parts.h"

#include "drives.h"
#include "shell_quote.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

// A typed directory the host takes as it stands: no drive letter, no '\' (a
// leading one means the root of the current drive, which need not be the
// host's), and a directory under that very spelling.
static bool names_host_directory(const std::string& typed)
{
    if (typed.size() >= 2 && typed[1] == ':')
        return false;
    if (typed.find('\\') != std::string::npos)
        return false;
    struct stat st;
    return stat(typed.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A path that would pass for a switch, behind "./".
static std::string guarded(const std::string& path)
{
    return path[0] == '-' ? "./" + path : path;
}

// The directory as typed where the host reads it so; otherwise the host
// directory that the search took it for (a drive letter, '\' separators, a
// part matched regardless of case), so that the command names the listed
// file. Either way behind "./" when it would pass for a switch, whatever
// gave its start (a drive mapped to a relative directory, say), and quoted
// for the shell.
int command_directory(char* directory_part, int width)
{
    std::string typed = directory_part;
    if (typed.empty())
        return 0;
    std::string host = typed;
    if (!names_host_directory(typed) && resolve_directory(typed.c_str(), &host) == 0 && host.back() != '/')
        host += '/';
    std::string text = shell_quote_directory(guarded(host));
    if (width <= 0 || text.size() + 1 > (std::size_t)width)
        return 1;
    std::memcpy(directory_part, text.c_str(), text.size() + 1);
    return 0;
}

// The host spelling, quoted for the shell when it would read anything in it,
// and behind "./" when it would pass for a switch.
int entry_command_name(const DirEntry* entry, bool directory_part_empty, char* out, int width)
{
    std::string name = entry->host_name[0] != '\0' ? entry->host_name : entry->name;
    std::string text = shell_quote(directory_part_empty ? guarded(name) : name);
    if (width <= 0 || text.size() + 1 > (std::size_t)width)
        return 1;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

// A shell reads the same line from the command file as at once.
int command_path(char* directory_part, const DirEntry* entry, CommandTarget, int width)
{
    if (command_directory(directory_part, width) != 0)
        return 1;
    if (entry == nullptr)
        return 0;
    int used = (int)std::strlen(directory_part);
    return entry_command_name(entry, used == 0, directory_part + used, width - used);
}
