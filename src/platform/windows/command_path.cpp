// The path of a command line as cmd needs it: the directory part as typed, then the chosen entry's file.
#include "platform/command_path.h"
#include "platform/batch_text.h"

#include "cmd_quote.h"

#include <cstring>
#include <string>

// The directory as typed, with '\' for '/' (cmd's own commands take "/x" for
// a switch), and the long name; behind ".\" a name that would pass for a
// switch. One pair of quotes spans the whole path where it needs them. cmd
// reads a % in a batch file as a variable's start, so the command file has
// each % of the path doubled; the line run at once keeps them single.
int command_path(char* directory_part, const DirEntry* entry, CommandTarget target, int width)
{
    const std::string typed = directory_part;
    std::string path = typed;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    if (entry != nullptr) {
        const char* name = entry->host_name[0] != '\0' ? entry->host_name : entry->name;
        if (path.empty() && name[0] == '-')
            path = ".\\";
        path += name;
    }
    std::string text = cmd_path_text(path);
    if (width <= 0 || text.size() + 1 > (std::size_t)width)
        return 1;
    std::memcpy(directory_part, text.c_str(), text.size() + 1);
    if (target == TO_COMMAND_FILE && double_percent_signs(directory_part, width) != 0) {
        std::memcpy(directory_part, typed.c_str(), typed.size() + 1);
        return 1;
    }
    return 0;
}
