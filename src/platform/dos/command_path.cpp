// The path of a command line under DOS: the directory part as typed, then the DOS name.
#include "platform/command_path.h"
#include "platform/batch_text.h"
#include "platform/runtime.h"

static int append_name(char* directory_part, const DirEntry* entry, int width)
{
    int used = text_length(directory_part);
    if (used + text_length(entry->name) >= width)
        return 1;
    text_copy(directory_part + used, entry->name);
    return 0;
}

// DOS reads the directory as it was typed, and the file by its DOS name.
// COMMAND.COM reads a % in a batch file as the start of a variable, so the
// command file has each % of the path doubled; the interpreter run at once
// reads the line as it stands.
int command_path(char* directory_part, const DirEntry* entry, CommandTarget target, int width)
{
    int typed_length = text_length(directory_part);
    if (entry != nullptr && append_name(directory_part, entry, width) != 0)
        return 1;
    if (target == TO_COMMAND_FILE && double_percent_signs(directory_part, width) != 0) {
        directory_part[typed_length] = '\0';
        return 1;
    }
    return 0;
}
