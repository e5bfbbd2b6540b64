// The entry routine: one run through its phases, from the argument words to the exit code.
#include "driver/driver.h"
#include "platform/command_file.h"
#include "platform/command_path.h"
#include "platform/runtime.h"
#include "presentation/chooser.h"
#include "presentation/file_list.h"
#include "selection/scan.h"

static const char default_pattern[] = "*.*";

void init_run_state(RunState* run)
{
    text_copy(run->command_word, "WP");
    run->auto_select = false;
    run->direct_run = false;
    run->exclude = false;
    run->pathname[0] = '\0';
    run->directory_part[0] = '\0';
    run->special_pattern[0] = '\0';
    run->special_in_force = false;
    run->recency.count = 0;
    run->chosen_index = 0;
    run->outcome = EXIT_DONE;
    run->command_line[0] = '\0';
}

static void apply_default_pattern(RunState* run)
{
    if (run->pathname[0] == '\0' || text_compare(run->pathname, ".") == 0)
        text_copy(run->pathname, default_pattern);
}

// With nothing matched, -L writes the command word and the bare directory
// part into a batch file, as DOS batch files expect; a line that would be run
// (-D, or a place that a program reads to run the line) must name a file.
static bool bare_line_refused(const RunState* run)
{
    return run->recency.count == 0 && (run->direct_run || !command_file_takes_bare_line());
}

// 0, or the exit code of a run that ends with its empty list. The chooser's
// cancel leaves the command word alone on the line.
static int choose(RunState* run)
{
    if (run->auto_select) {
        if (bare_line_refused(run)) {
            print_no_files();
            return EXIT_FAILED;
        }
        run->chosen_index = 0;
        return 0;
    }
    // A new screen size shows it all again, the same file marked.
    int marked = 0;
    int choice = CHOICE_SCREEN_CHANGED;
    for (bool first = true; choice == CHOICE_SCREEN_CHANGED; first = false) {
        if (!first)
            print_banner();
        int first_row = print_file_list(&run->recency, run->recency.count);
        if (first_row < 0)
            return EXIT_FAILED;
        choice = choose_entry(&run->recency, run->recency.count, first_row, &marked);
    }
    if (choice == CHOICE_CANCEL) {
        run->outcome = EXIT_FAILED;
        run->directory_part[0] = '\0';
    } else {
        run->chosen_index = choice;
    }
    return 0;
}

// The path of the command line: the directory part as this host names it,
// with the chosen file appended when there is one, for the command file or
// the interpreter as the run goes. Every run that gets this far builds its
// path here, so the directory is named the same way whether a file was found
// or not.
static int build_path(RunState* run)
{
    bool chosen = run->recency.count > 0 && run->outcome == EXIT_DONE;
    const DirEntry* entry = chosen ? &run->recency.entries[run->chosen_index] : nullptr;
    CommandTarget target = run->direct_run ? TO_INTERPRETER : TO_COMMAND_FILE;
    if (command_path(run->directory_part, entry, target, DIRECTORY_WIDTH) != 0)
        return refuse_too_long("Path", run->directory_part, entry ? entry->name : "");
    return 0;
}

int run_recdir(int word_count, const char* const* words)
{
    // Static: the record is too large for a small DOS stack.
    static RunState run;
    init_run_state(&run);

    int code;
    if (parse_arguments(word_count, words, &run, &code))
        return code;
    static char typed_pathname[PATHNAME_WIDTH];
    text_copy(typed_pathname, run.pathname);
    apply_default_pattern(&run);
    if (!run.auto_select)
        print_banner();
    code = normalise_pathname(&run);
    if (code != 0)
        return code;

    code = scan_directory(&run.recency, run.pathname, run.special_in_force ? run.special_pattern : nullptr, run.exclude);
    if (code != 0)
        return refuse_short_of_memory(run.directory_part);
    if (run.recency.count == 0)
        report_search_failure(typed_pathname);
    code = choose(&run);
    if (code != 0)
        return code;
    code = build_path(&run);
    if (code != 0)
        return code;
    return output_command(&run);
}
