// -L with nothing matched: the bare line goes into RECDIR$$.BAT, as DOS batch
// files expect, but a line that would be run must name a file.
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

const time_t file_time = local_time(2026, 3, 1);
const std::string no_files = "No files match selection criteria\n";

// -D, or a place given through RECDIR_COMMAND_FILE (where a program picks the
// line up to run it), gets no line without a file: "No files match" and exit
// code 2, nothing run and nothing written. RECDIR$$.BAT still gets the bare
// line, and a line that names a file runs as ever.
TEST(NothingMatched, ALineWithoutAFileIsNeverRun)
{
    struct Case {
        const char* what;
        std::vector<std::string> words;
        bool place_given;
        int code;
        std::string output;
        std::string command_file;       // its content after the run; empty: none there
        bool ran;                       // rm -r took old/
    } cases[] = {
        { "batch file", { "-L", "-Crm -r", "old/*.bak" }, false, 0, "Command generated ===> rm -r old/\n\n",
          "rm -r old/\r\n", false },
        { "-D", { "-L", "-D", "-Crm -r", "old/*.bak" }, false, 2, no_files, "", false },
        { "-D, place given", { "-L", "-D", "-Crm -r", "old/*.bak" }, true, 2, no_files, "", false },
        { "place given", { "-L", "-Crm -r", "old/*.bak" }, true, 2, no_files, "", false },
        { "-D with a file", { "-L", "-D", "-Crm -r", "old/*.txt" }, false, 0, "", "", true },
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        ScratchDir aside;
        dir.directory("old");
        dir.file("old/keep.txt", file_time);
        RunOptions options = { .directory = dir.path(), .env = { { "SHELL", "/bin/sh" } }, .unset = { "COMSPEC", "RECDIRCMD" } };
        if (c.place_given)
            options.env["RECDIR_COMMAND_FILE"] = aside / "command";
        RunResult run = run_recdir(c.words, options);
        EXPECT_EQ(run.exit_code, c.code) << c.what;
        EXPECT_EQ(run.output, c.output) << c.what;
        std::string command_file = c.place_given ? aside / "command" : dir / "RECDIR$$.BAT";
        EXPECT_EQ(read_file(command_file), c.command_file) << c.what;
        EXPECT_EQ(dir.exists("old/keep.txt"), !c.ran) << c.what;
    }
}

// Nothing written leaves an earlier file at the given place as it was; a
// cancel, whose line names no file either, writes nothing there and ends
// with 2, while RECDIR$$.BAT still gets the command word alone.
TEST(NothingMatched, GivenPlaceKeepsItsEarlierFileAndCancelsWithoutALine)
{
    ScratchDir dir;
    ScratchDir aside;
    dir.file("A.TXT", file_time);
    aside.file("command", file_time, "WP EARLIER.TXT\r\n");
    RunOptions options = { .directory = dir.path(), .env = { { "RECDIR_COMMAND_FILE", aside / "command" } } };
    RunResult nothing = run_recdir({ "-L", "*.none" }, options);
    EXPECT_EQ(nothing.exit_code, 2);
    EXPECT_EQ(nothing.output, no_files);
    EXPECT_EQ(aside.read("command"), "WP EARLIER.TXT\r\n");

    options.input = "\x1b";
    RunResult cancelled = run_recdir({ "*.TXT" }, options);
    EXPECT_EQ(cancelled.exit_code, 2);
    EXPECT_EQ(aside.read("command"), "WP EARLIER.TXT\r\n");
    unlink((aside / "command").c_str());
    cancelled = run_recdir({ "*.TXT" }, options);
    EXPECT_EQ(cancelled.exit_code, 2);
    EXPECT_FALSE(aside.exists("command"));
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));

    options.env.erase("RECDIR_COMMAND_FILE");
    options.unset = { "RECDIR_COMMAND_FILE" };
    cancelled = run_recdir({ "*.TXT" }, options);
    EXPECT_EQ(cancelled.exit_code, 2);
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP \r\n");
}

// Through the shell functions nothing matched runs nothing: the function ends
// with recdir's exit code 2 after its message, in bash, zsh and fish alike.
TEST(NothingMatched, ShellFunctionsRunNothing)
{
    struct Shell {
        const char* command;
        const char* file;
        const char* script;
    } shells[] = {
        { "bash --norc --noprofile", "recdir.bash", "show() { echo ran \"$@\"; }\nrecdir -L 'old/*.bak'\necho \"status=$?\"\n" },
        { "zsh -f", "recdir.zsh", "show() { echo ran \"$@\"; }\nrecdir -L 'old/*.bak'\necho \"status=$?\"\n" },
        { "fish", "recdir.fish", "function show; echo ran $argv; end\nrecdir -L 'old/*.bak'\necho \"status=$status\"\n" },
    };
    for (const Shell& shell : shells) {
        ScratchDir files;
        ScratchDir home;
        files.directory("old");
        home.directory("bin");
        home.directory("tmp");
        ASSERT_EQ(symlink(RECDIR_BINARY, (home / "bin/recdir").c_str()), 0);
        home.file("script", file_time, std::string("source '") + RECDIR_TEST_SOURCE "/../share/" + shell.file + "'\n" + shell.script);
        std::string command = "cd '" + files.path() + "' && env -i PATH='" + home / "bin" + ":/usr/bin:/bin' HOME='" + home.path() +
                              "' TMPDIR='" + home / "tmp" + "' XDG_DATA_HOME='" + home.path() + "' XDG_CONFIG_HOME='" + home.path() +
                              "' RECDIRCMD=-Cshow " + shell.command + " '" + home / "script" + "' </dev/null >'" + home / "out" + "' 2>&1";
        ASSERT_EQ(system(command.c_str()), 0) << command;
        EXPECT_EQ(home.read("out"), no_files + "status=2\n") << shell.command;
    }
}

}  // namespace
