// The pathname phases: trailing star, directory part and special prefix.
#include "driver/run_state.h"
#include "platform/console.h"
#include "platform/runtime.h"

static int is_separator(char c)
{
    return c == '\\' || c == '/';
}

static int holds_dot(const char* text)
{
    for (; *text != '\0'; text++)
        if (*text == '.')
            return 1;
    return 0;
}

static int is_special_prefix(char c)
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

static int refuse_pathname(const char* text)
{
    print_text("Pathname too long (%s). Processing Terminated\n", text);
    return EXIT_FAILED;
}

static int complete_trailing_star(RunState* run)
{
    int length = text_length(run->pathname);
    if (length == 0 || run->pathname[length - 1] != '*' || holds_dot(run->pathname))
        return 0;
    // The directory part and the name part share the directory part's width.
    if (length + 2 >= DIRECTORY_WIDTH) {
        print_text("Pathname too long (%s.*). Processing Terminated\n", run->pathname);
        return EXIT_FAILED;
    }
    text_copy(run->pathname + length, ".*");
    return 0;
}

static int take_special_pattern(RunState* run, int directory_length)
{
    const char* name_part = run->pathname + directory_length;
    if (!is_special_prefix(name_part[0]))
        return 0;
    if (text_length(name_part) >= SPECIAL_PATTERN_WIDTH) {
        print_text("Pattern too long (%s). Processing Terminated\n", name_part);
        return EXIT_FAILED;
    }
    text_copy(run->special_pattern, name_part);
    run->special_in_force = 1;
    text_copy(run->pathname + directory_length, "*.*");
    return 0;
}

int normalise_pathname(RunState* run)
{
    int code = complete_trailing_star(run);
    if (code != 0)
        return code;
    if (text_length(run->pathname) >= DIRECTORY_WIDTH)
        return refuse_pathname(run->pathname);

    int directory_length = directory_part_length(run->pathname);
    for (int i = 0; i < directory_length; i++)
        run->directory_part[i] = run->pathname[i];
    run->directory_part[directory_length] = '\0';
    return take_special_pattern(run, directory_length);
}
