// The GNU words beside the switches, and the settings read from the environment.
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <dirent.h>

// Runs the recdir program in scratch directories and compares its exit code, its whole output and
// the files it leaves with what each case expects. Tests fill a ScratchDir with files at fixed
// times, hand words and environment settings to run_recdir, and build the expected text from
// announcement, refused or help_screen. The runs of a table share one directory, so what an
// earlier run writes is still there for the next unless the loop removes it.
static const std::string help_screen = read_file(RECDIR_TEST_SOURCE "/expected/help_screen.txt");
static const time_t day = 24 * 60 * 60;
static const time_t base_time = local_time(2026, 3, 1);

static std::string announcement(const std::string& line)
{
    return "Command generated ===> " + line + "\n\n";
}

// The suffix lands straight after the closing parenthesis, so a caller's text must bring its own
// leading space: "-Q" with " in RECDIRCMD" gives "Invalid command switch (-Q) in RECDIRCMD.
// Processing Terminated", then the help screen.
static std::string refused(const std::string& word, const std::string& where = "")
{
    return "Invalid command switch (" + word + ")" + where + ". Processing Terminated\n" + help_screen;
}

static std::vector<std::string> entries(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    // The null test comes before readdir, so a directory that cannot be opened gives an empty
    // list, just as an empty one does.
    for (struct dirent* e; dir != nullptr && (e = readdir(dir)) != nullptr;)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    if (dir != nullptr)
        closedir(dir);
    // readdir promises no order; sorting lets callers compare against a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// --help and --version end the run well; other double-dash words are refused.
TEST(GnuWords, HelpAndVersion)
{
    ScratchDir dir;
    // The mixed rows pin down left-to-right reading: --version ends the run before the -Q after it
    // is refused, while a -Q placed first is refused before --help is reached.
    struct Case {
        std::vector<std::string> words;
        int exit_code;
        std::string output;
    } cases[] = {
        { { "--help" }, 0, help_screen },
        { { "--version" }, 0, "recdir " RECDIR_VERSION "\n" },
        { { "*.TXT", "--version", "-Q" }, 0, "recdir " RECDIR_VERSION "\n" },
        { { "--HELP" }, 2, refused("--HELP") },
        { { "--verbose" }, 2, refused("--verbose") },
        { { "--" }, 2, refused("--") },
        { { "-Q", "--help" }, 2, refused("-Q") },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir(c.words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, c.exit_code) << c.words[0];
        EXPECT_EQ(run.output, c.output) << c.words[0];
    }
    // Checked once after the loop, this covers every row: neither the successful nor the refused
    // runs may leave a file behind.
    EXPECT_TRUE(entries(dir.path()).empty());
}

// RECDIRCMD holds switches read before the command line's words, which
// override them; anything else there is refused, naming the variable.
TEST(DefaultSwitches, ReadBeforeTheWords)
{
    ScratchDir dir;
    dir.file("OLD.TXT", base_time);
    dir.file("NEW.TXT", base_time + day);
    dir.file("PROG.EXE", base_time + 2 * day);
    const std::string in_variable = " in RECDIRCMD";
    // PROG.EXE is the newest file, so a row that expects NEW.TXT shows that -X or -x took effect.
    // The last two rows straddle the length limit: "-L " plus 252 characters is 255 and is still
    // parsed, its long word then refused; one more makes 256, which is too long.
    struct Case {
        std::string variable;
        std::vector<std::string> words;
        int exit_code;
        std::string output;
    } cases[] = {
        { "-Cvi", { "-L" }, 0, announcement("vi PROG.EXE") },
        { " \t-Cvi   -X\t", { "-L" }, 0, announcement("vi NEW.TXT") },
        { "-Cvi", { "-L", "-Cemacs" }, 0, announcement("emacs PROG.EXE") },
        { "-L -x", {}, 0, announcement("WP NEW.TXT") },
        { "", { "-L" }, 0, announcement("WP PROG.EXE") },
        { "-Cvi *.TXT", { "-L" }, 2, refused("*.TXT", in_variable) },
        { "-Q", { "-H" }, 2, refused("-Q", in_variable) },
        { "-", { "-L" }, 2, refused("-", in_variable) },
        { "--help", { "-L" }, 2, refused("--help", in_variable) },
        { "-H", { "-L" }, 1, help_screen },
        { "-C/usr/local/bin/emacsclient-snapshot", { "-L" }, 0, announcement("/usr/local/bin/emacsclient-snapshot PROG.EXE") },
        { "-L " + std::string(252, 'x'), {}, 2, refused(std::string(252, 'x'), in_variable) },
        { "-L " + std::string(253, 'x'), {}, 2, "RECDIRCMD too long. Processing Terminated\n" },
    };
    for (const auto& c : cases) {
        // Clears what an earlier successful row may have left; otherwise the check below could
        // fail for a refused run that wrote nothing.
        std::remove((dir / "RECDIR$$.BAT").c_str());
        RunResult run = run_recdir(c.words, { .directory = dir.path(), .env = { { "RECDIRCMD", c.variable } } });
        EXPECT_EQ(run.exit_code, c.exit_code) << c.variable;
        EXPECT_EQ(run.output, c.output) << c.variable;
        if (c.exit_code != 0) {
            EXPECT_FALSE(dir.exists("RECDIR$$.BAT")) << c.variable;
        }
    }
}

// RECDIR_COMMAND_FILE puts the command file's same bytes at that path, by the
// same atomic replacement, and leaves the current directory alone.
TEST(CommandFilePath, WrittenThereWhole)
{
    ScratchDir dir;
    dir.file("A.TXT", base_time);
    ScratchDir out;
    out.file("choice", base_time, "an earlier and much longer command line\r\n");
    // The first path already holds longer text, so a leftover tail would break the exact
    // comparison; the second does not exist yet and contains a space.
    for (std::string path : { out / "choice", out / "new choice" }) {
        RunResult run = run_recdir({ "-L" }, { .directory = dir.path(), .env = { { "RECDIR_COMMAND_FILE", path } } });
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.output, announcement("WP A.TXT"));
        EXPECT_EQ(read_file(path), "WP A.TXT\r\n");
    }
    // The exact listing also fails if a temporary file is left beside the target.
    EXPECT_EQ(entries(out.path()), (std::vector<std::string>{ "choice", "new choice" }));
    // Must stay ahead of the relative-path run, which adds "picked" to this directory.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{ "A.TXT" }));

    // A relative path is taken from the current directory.
    run_recdir({ "-L" }, { .directory = dir.path(), .env = { { "RECDIR_COMMAND_FILE", "picked" } } });
    EXPECT_EQ(dir.read("picked"), "WP A.TXT\r\n");

    RunResult missing = run_recdir({ "-L" }, { .directory = dir.path(), .env = { { "RECDIR_COMMAND_FILE", out / "no/such" } } });
    EXPECT_EQ(missing.exit_code, 2);
    // The / binds tighter than +, so the path is joined before the message is put together.
    EXPECT_EQ(missing.output, "Error Creating output file " + out / "no/such" + "\n");
}

// The file RECDIR_COMMAND_FILE names is never a candidate in its own
// directory, whatever the path it is listed by; its name elsewhere is. With
// nothing else there, nothing matches (no line at all).
TEST(CommandFilePath, NeverACandidate)
{
    ScratchDir dir;
    dir.directory("sub");
    dir.file("OLD.TXT", base_time);
    dir.file("pick", base_time + day);
    dir.file("sub/pick", base_time + day);
    // Both pick files start a day newer than OLD.TXT, so OLD.TXT can win only if pick is left out.
    // Runs write to the file the variable names, so later rows meet pick files already rewritten
    // by earlier ones.
    struct Case {
        std::string variable;
        std::string pathname;
        std::string line;
    } cases[] = {
        { dir / "pick", "*.*", "WP OLD.TXT" },
        { "pick", "*.*", "WP OLD.TXT" },
        { "./sub/../pick", "*.*", "WP OLD.TXT" },
        { dir / "pick", "sub/*.*", "WP sub/pick" },
        { dir / "sub/pick", "*.*", "WP pick" },
        { dir / "sub/pick", "sub/*.*", "" },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir({ "-L", c.pathname }, { .directory = dir.path(), .env = { { "RECDIR_COMMAND_FILE", c.variable } } });
        // An empty line in a row stands for no match, which has its own message in place of an
        // announcement.
        std::string output = c.line.empty() ? "No files match selection criteria\n" : announcement(c.line);
        EXPECT_EQ(run.output, output) << c.variable << " " << c.pathname;
    }
}
