// The name on the list (platform/list_name.h): the host's name as the console shows it, or with RECDIR_NAMES=8.3 the DOS name,
// measured and cut in display columns; and whether the backup mark is known.
#include "platform/list_name.h"

#include "console_text.h"
#include "display_columns.h"
#include "name_view.h"

#include <cstdio>
#include <string>

static std::string shown_name(const DirEntry* entry)
{
    const char* name = dos_names_only() || entry->host_name[0] == '\0' ? entry->name : entry->host_name;
    return console_display_text(name, std::char_traits<char>::length(name), Glyphs::escaped);
}

int list_name_columns(const DirEntry* entry)
{
    return text_columns(shown_name(entry));
}

void list_name_text(const DirEntry* entry, int columns, char* out, int out_size)
{
    std::string cut = cut_in_middle(shown_name(entry), columns, locale_is_utf8() ? "\u2026" : "~");
    // A cut within a character would leave invalid UTF-8: the whole text fits or nothing does.
    if (cut.size() >= (std::size_t)out_size)
        cut.clear();
    std::snprintf(out, (std::size_t)out_size, "%s", cut.c_str());
}

// An entry without a host name is the DOS view of a file, as is every entry with RECDIR_NAMES=8.3.
bool backup_mark_known(const DirEntry* entry)
{
    return entry->dos_attribute_read || dos_names_only() || entry->host_name[0] == '\0';
}
