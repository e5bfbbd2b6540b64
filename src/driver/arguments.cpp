// The argument words, the help screen and the banner.
#include "driver/run_state.h"
#include "platform/console.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "selection/name_patterns.h"

static const char title_line[] = "RECDIR   1.4\n";

static void print_rule(int width)
{
    char rule[80];
    for (int i = 0; i < width; i++)
        rule[i] = '-';
    rule[width] = '\n';
    console_write(rule, width + 1);
}

void print_help(void)
{
    print_text("%s", title_line);
    print_rule(58);
    print_text("Shows the most recently modified files in the specified\n");
    print_text("directory and allows you to select one to be placed in the\n");
    print_text("command written to RECDIR$$.BAT                    \n");
    print_rule(66);
    print_text("Format: RECDIR pathname [-C] [-D] [-H] [-L] [-X]\n");
    print_text("   -Ccommand    = Command to build instead of WP\n");
    print_text("   -D           = Shell to DOS to issue cmd\n");
    print_text("   -H           = Help\n");
    print_text("   -L           = Auto select most recent file\n");
    print_text("   -X           = Exclude .ARC .EXE .COM extensions from selection\n");
    print_rule(66);
    print_rule(58);
}

void print_banner(void)
{
    clear_screen();
    set_cursor_position(0, 0);
    print_text("\n");
    print_text("%s", title_line);
    print_rule(72);
    print_text("List of most recently updated files in date sequence.    Use -h for HELP\n");
    print_rule(72);
}

static int refuse_word(const char* word)
{
    print_text("Invalid command switch (%s). Processing Terminated\n", word);
    print_help();
    return EXIT_FAILED;
}

static int take_command_word(RunState* run, const char* command)
{
    if (text_length(command) >= COMMAND_WORD_WIDTH) {
        print_text("Command too long (%s). Processing Terminated\n", command);
        return EXIT_FAILED;
    }
    text_copy(run->command_word, command);
    return 0;
}

static int take_switch(RunState* run, const char* word)
{
    switch (upper_case((unsigned char)word[1])) {
    case 'C':
        return take_command_word(run, word + 2);
    case 'D':
        run->direct_run = 1;
        return 0;
    case 'E':
        return 0;
    case 'H':
        print_help();
        return EXIT_HELP;
    case 'L':
        run->auto_select = 1;
        return 0;
    case 'X':
        run->exclude = 1;
        return 0;
    default:
        return refuse_word(word);
    }
}

static int take_pathname(RunState* run, const char* word)
{
    if (run->pathname[0] != '\0')
        return refuse_word(word);
    if (text_length(word) >= PATHNAME_WIDTH) {
        print_text("Pathname too long (%s). Processing Terminated\n", word);
        return EXIT_FAILED;
    }
    text_copy(run->pathname, word);
    return 0;
}

int parse_arguments(int word_count, const char* const* words, RunState* run)
{
    int seen = 0;
    for (int i = 0; i < word_count && seen < MAX_ARGUMENT_WORDS; i++) {
        const char* word = words[i];
        if (word[0] == '\0')
            continue;   // a split command tail never holds an empty word
        seen++;
        int code = word[0] == '-' ? take_switch(run, word) : take_pathname(run, word);
        if (code != 0)
            return code;
    }
    return 0;
}
