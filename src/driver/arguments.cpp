// The argument words: of the command line, of RECDIRCMD, or split from a command tail.
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "selection/name_patterns.h"

// Switches every run reads before its own words, as DOS tools read DIRCMD.
static const char defaults_variable[] = "RECDIRCMD=";
static const char defaults_name[] = "RECDIRCMD";
enum { DEFAULTS_LIMIT = 255 };

// Internal: the run ends here with exit code 0 (after --help or --version).
enum { ENDS_WELL = -1 };

// source is null for the command line, or the variable the word came from.
static int refuse_word(const char* word, const char* source)
{
    if (source == nullptr)
        print_text("Invalid command switch (%s). Processing Terminated\n", word);
    else
        print_text("Invalid command switch (%s) in %s. Processing Terminated\n", word, source);
    print_help();
    return EXIT_FAILED;
}

static int take_command_word(RunState* run, const char* command)
{
    if (text_length(command) >= COMMAND_WORD_WIDTH)
        return refuse_too_long("Command", command, "");
    text_copy(run->command_word, command);
    return 0;
}

static int take_switch(RunState* run, const char* word, const char* source)
{
    switch (upper_case((unsigned char)word[1])) {
    case 'C':
        return take_command_word(run, word + 2);
    case 'D':
        run->direct_run = true;
        return 0;
    case 'E':
        return 0;
    case 'H':
        print_help();
        return EXIT_HELP;
    case 'L':
        run->auto_select = true;
        return 0;
    case 'X':
        run->exclude = true;
        return 0;
    default:
        return refuse_word(word, source);
    }
}

static int take_pathname(RunState* run, const char* word)
{
    if (run->pathname[0] != '\0')
        return refuse_word(word, nullptr);
    if (text_length(word) >= PATHNAME_WIDTH)
        return refuse_too_long("Pathname", word, "");
    text_copy(run->pathname, word);
    return 0;
}

// The two GNU words beside the DOS switches; ENDS_WELL, or 0 for any other word.
static int take_gnu_word(const char* word)
{
    if (text_compare(word, "--help") == 0) {
        print_help();
        return ENDS_WELL;
    }
    if (text_compare(word, "--version") == 0) {
        print_version();
        return ENDS_WELL;
    }
    return 0;
}

static int take_command_line(int word_count, const char* const* words, RunState* run)
{
    int seen = 0;
    for (int i = 0; i < word_count && seen < MAX_ARGUMENT_WORDS; i++) {
        const char* word = words[i];
        if (word[0] == '\0')
            continue;   // a split command tail never holds an empty word
        seen++;
        int code = take_gnu_word(word);
        if (code == 0)
            code = word[0] == '-' ? take_switch(run, word, nullptr) : take_pathname(run, word);
        if (code != 0)
            return code;
    }
    return 0;
}

int split_words(char* tail, const char** words, int max_words)
{
    int count = 0;
    char* p = tail;
    for (;;) {
        while (*p != '\0' && is_white_space((unsigned char)*p))
            p++;
        if (*p == '\0' || count == max_words)
            return count;
        words[count++] = p;
        while (*p != '\0' && !is_white_space((unsigned char)*p))
            p++;
        if (*p != '\0')
            *p++ = '\0';
    }
}

// The variable holds switches only: a pathname there is refused like a bad switch.
static int take_default_words(char* text, RunState* run)
{
    const char* words[MAX_ARGUMENT_WORDS];
    int count = split_words(text, words, MAX_ARGUMENT_WORDS);
    for (int i = 0; i < count; i++) {
        int code = words[i][0] == '-' ? take_switch(run, words[i], defaults_name)
                                      : refuse_word(words[i], defaults_name);
        if (code != 0)
            return code;
    }
    return 0;
}

static int take_default_switches(RunState* run)
{
    // One more than the limit, so that a longer value shows as such rather than cut.
    char* value = get_env_value(defaults_variable, DEFAULTS_LIMIT + 1);
    if (value == nullptr)
        return 0;
    int code = text_length(value) > DEFAULTS_LIMIT ? refuse_too_long(defaults_name, nullptr, "")
                                                   : take_default_words(value, run);
    release_block(value);
    return code;
}

bool parse_arguments(int word_count, const char* const* words, RunState* run, int* exit_code)
{
    int code = take_default_switches(run);
    if (code == 0)
        code = take_command_line(word_count, words, run);
    *exit_code = code == ENDS_WELL ? EXIT_DONE : code;
    return code != 0;
}
