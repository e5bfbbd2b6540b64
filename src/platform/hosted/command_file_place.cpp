// The command file's place: RECDIR_COMMAND_FILE when set, else RECDIR$$.BAT here.
#include "command_file_place.h"

#include "host.h"

#include "platform/command_file.h"

const char* command_file_path(void)
{
    const char* path = environment_text("RECDIR_COMMAND_FILE");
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

static char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

static bool equal_ignoring_case(const char* a, const char* b)
{
    for (; *a != '\0' && ascii_upper(*a) == ascii_upper(*b); a++, b++) {
    }
    return ascii_upper(*a) == ascii_upper(*b);
}

// RECDIR$$.BAT counts in whatever case the host spells it, as a DOS name
// would; the place RECDIR_COMMAND_FILE gives is the host's to tell.
bool is_command_file(const DirEntry* entry)
{
    if (entry->host_name[0] == '\0')
        return equal_ignoring_case(entry->name, command_file_name);
    if (equal_ignoring_case(entry->host_name, command_file_name))
        return true;
    return command_file_place_given() && listed_file_is(entry->host_name, command_file_path());
}
