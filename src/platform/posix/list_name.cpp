// The name on the list: the entry's DOS name, cut in the middle with '~' where its field is narrower.
#include "platform/list_name.h"

#include <algorithm>
#include <cstdio>
#include <string>

int list_name_columns(const DirEntry* entry)
{
    return (int)std::char_traits<char>::length(entry->name);
}

void list_name_text(const DirEntry* entry, int columns, char* out, int out_size)
{
    std::string name = entry->name;
    size_t room = (size_t)std::max(0, std::min(columns, out_size - 1));
    if (name.size() > room) {
        size_t head = room == 0 ? 0 : std::min(room / 2 + 1, room - 1);
        size_t tail = room == 0 ? 0 : room - 1 - head;
        name = room == 0 ? "" : name.substr(0, head) + "~" + name.substr(name.size() - tail);
    }
    std::snprintf(out, (size_t)out_size, "%s", name.c_str());
}
