// The pathname phases: the name part completed, the directory part and the special prefix.
#include "driver/driver.h"
#include "platform/dir_entry.h"
#include "platform/runtime.h"

static const char every_file[] = "*.*";

// Directories, hidden and system ones too, come with the files, as DIR finds them.
static const int directory_search = ATTRIBUTE_DIRECTORY | ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM;

static bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

static bool holds(const char* text, char wanted)
{
    for (; *text != '\0'; text++)
        if (*text == wanted)
            return true;
    return false;
}

static bool holds_wildcard(const char* text)
{
    return holds(text, '*') || holds(text, '?');
}

static bool is_special_prefix(char c)
{
    return c == '!' || c == ';' || c == '~';
}

// The directory part ends after the last separator; a drive prefix alone
// ("A:*.DOC") is kept too, so that the command names a file on that drive.
static int directory_part_length(const char* pathname)
{
    int length = 0;
    for (int i = 0; pathname[i] != '\0'; i++)
        if (is_separator(pathname[i]))
            length = i + 1;
    if (length == 0 && pathname[0] != '\0' && pathname[1] == ':')
        length = 2;
    return length;
}

// The separator the pathname already uses, else the host's own.
static char separator_of(const char* pathname)
{
    char separator = PATH_SEPARATOR;
    for (; *pathname != '\0'; pathname++)
        if (is_separator(*pathname))
            separator = *pathname;
    return separator;
}

// "." and ".." always name a directory; any other plain name does when the
// file search finds a directory under it. 0 and *directory set, or
// DOS_NOT_ENOUGH_MEMORY when the search could not tell.
static int names_directory(const char* pathname, const char* name_part, bool* directory)
{
    *directory = text_compare(name_part, ".") == 0 || text_compare(name_part, "..") == 0;
    if (*directory || holds_wildcard(name_part) || is_special_prefix(name_part[0])
        || text_length(pathname) >= DIRECTORY_WIDTH)
        return 0;
    DirEntry entry;
    int result = find_first(pathname, directory_search, &entry);
    for (; result == 0; result = find_next(&entry)) {
        if ((entry.attribute & ATTRIBUTE_DIRECTORY) != 0) {
            *directory = true;
            return 0;
        }
    }
    return result == DOS_NOT_ENOUGH_MEMORY ? result : 0;
}

static void take_directory_part(RunState* run, int directory_length)
{
    for (int i = 0; i < directory_length; i++)
        run->directory_part[i] = run->pathname[i];
    run->directory_part[directory_length] = '\0';
}

// The directory part and the name part share the directory part's width.
static int append(RunState* run, const char* tail)
{
    int length = text_length(run->pathname);
    if (length + text_length(tail) >= DIRECTORY_WIDTH)
        return refuse_too_long("Pathname", run->pathname, tail);
    text_copy(run->pathname + length, tail);
    return 0;
}

// What a user leaves to the program: no name part, or the name of a
// directory, lists every file there, as DIR does; a trailing star with no dot
// in the name part stands for any extension too.
static int complete_name_part(RunState* run)
{
    int directory_length = directory_part_length(run->pathname);
    const char* name_part = run->pathname + directory_length;
    if (name_part[0] == '\0')
        return append(run, every_file);
    bool directory = false;
    if (names_directory(run->pathname, name_part, &directory) != 0) {
        take_directory_part(run, directory_length);
        return refuse_short_of_memory(run->directory_part);
    }
    if (directory) {
        char tail[] = { separator_of(run->pathname), '*', '.', '*', '\0' };
        return append(run, tail);
    }
    int length = text_length(name_part);
    if (name_part[length - 1] == '*' && !holds(name_part, '.'))
        return append(run, ".*");
    return 0;
}

static int take_special_pattern(RunState* run, int directory_length)
{
    const char* name_part = run->pathname + directory_length;
    if (!is_special_prefix(name_part[0]))
        return 0;
    if (text_length(name_part) >= SPECIAL_PATTERN_WIDTH)
        return refuse_too_long("Pattern", name_part, "");
    text_copy(run->special_pattern, name_part);
    run->special_in_force = true;
    text_copy(run->pathname + directory_length, every_file);
    return 0;
}

int normalise_pathname(RunState* run)
{
    int code = complete_name_part(run);
    if (code != 0)
        return code;
    if (text_length(run->pathname) >= DIRECTORY_WIDTH)
        return refuse_too_long("Pathname", run->pathname, "");

    int directory_length = directory_part_length(run->pathname);
    take_directory_part(run, directory_length);
    return take_special_pattern(run, directory_length);
}
