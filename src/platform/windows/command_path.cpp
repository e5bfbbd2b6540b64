// The path of a command line as cmd needs it: the directory part as typed, then the chosen entry's file.
#include "platform/command_path.h"

#include "cmd_quote.h"

#include <cstring>
#include <string>

// The directory as typed, with '\' for '/' (cmd's own commands take "/x" for
// a switch), and the long name; behind ".\" a name that would pass for a
// switch. One pair of quotes spans the whole path where it needs them.
int command_path(char* directory_part, const DirEntry* entry, CommandTarget target, int width)
{
    std::string path = directory_part;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    if (entry != nullptr) {
        const char* name = entry->host_name[0] != '\0' ? entry->host_name : entry->name;
        if (path.empty() && name[0] == '-')
            path = ".\\";
        path += name;
    }
    std::string text = cmd_path_text(path, target == TO_COMMAND_FILE);
    if (width <= 0 || text.size() + 1 > (std::size_t)width)
        return 1;
    std::memcpy(directory_part, text.c_str(), text.size() + 1);
    return 0;
}
