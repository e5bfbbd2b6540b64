// The name on the list: the DOS name, one column a character, cut in the middle with '~'.
#include "platform/list_name.h"
#include "platform/runtime.h"

int list_name_columns(const DirEntry* entry)
{
    return text_length(entry->name);
}

// The start keeps the larger share of a cut name, the end the extension.
void list_name_text(const DirEntry* entry, int columns, char* out, int out_size)
{
    int length = text_length(entry->name);
    if (columns > out_size - 1)
        columns = out_size - 1;
    if (columns < 0)
        columns = 0;
    if (length <= columns) {
        text_copy(out, entry->name);
        return;
    }
    int head = columns / 2 + 1;
    if (head > columns - 1)
        head = columns - 1;
    int tail = columns - 1 - head;
    int at = 0;
    for (int k = 0; k < head; k++)
        out[at++] = entry->name[k];
    if (columns > 0)
        out[at++] = '~';
    for (int k = length - tail; k < length; k++)
        out[at++] = entry->name[k];
    out[at] = '\0';
}

bool backup_mark_known(const DirEntry*)
{
    return true;
}
