// The path of a command line under DOS: the directory part as typed, then the DOS name.
#include "platform/command_path.h"
#include "platform/runtime.h"

// DOS reads the directory as it was typed, and the file by its DOS name,
// wherever the line goes.
int command_path(char* directory_part, const DirEntry* entry, CommandTarget, int width)
{
    if (entry == nullptr)
        return 0;
    int used = text_length(directory_part);
    if (used + text_length(entry->name) >= width)
        return 1;
    text_copy(directory_part + used, entry->name);
    return 0;
}
