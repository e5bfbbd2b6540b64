// A search the host could not carry out is told on standard error as Linux
// tools tell it, beside the empty list's own message and exit code.
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const time_t file_time = local_time(2026, 3, 1);
const std::string no_files = "No files match selection criteria\n";

// A folder of a file, a hidden file and a directory its user cannot read,
// where anyone may write the command file. Root reads any directory, so a
// root test runs recdir as nobody.
class Folder {
public:
    Folder()
    {
        chmod(dir_.path().c_str(), 0777);
        dir_.file("notes.txt", file_time);
        dir_.file(".hidden", file_time);
        dir_.directory("locked");
        chmod((dir_ / "locked").c_str(), 0);
    }

    RunOptions options() const
    {
        RunOptions options = { .directory = dir_.path(), .unset = { "RECDIR_COMMAND_FILE", "RECDIRCMD", "RECDIR_DRIVE_Q" } };
        options.user = geteuid() == 0 ? 65534 : 0;
        return options;
    }

    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
};

struct Failure {
    std::string pathname;
    std::string line;       // on standard error
};

const Failure failures[] = {
    { "nosuchdir", "recdir: nosuchdir: No such file or directory\n" },
    { "nosuchdir/*.txt", "recdir: nosuchdir/*.txt: No such file or directory\n" },
    { "locked", "recdir: locked: Permission denied\n" },
    { "locked/*.txt", "recdir: locked/*.txt: Permission denied\n" },
    { "notes.txt/", "recdir: notes.txt/: Not a directory\n" },
    { "notes.txt/*.md", "recdir: notes.txt/*.md: Not a directory\n" },
};

// The list's message on standard output and exit code 2, as ever, and the
// cause on standard error, naming the pathname as typed.
TEST(SearchFailure, TellsTheCause)
{
    for (const Failure& f : failures) {
        Folder folder;
        RunResult run = run_recdir({ f.pathname }, folder.options());
        EXPECT_EQ(run.exit_code, 2) << f.pathname;
        EXPECT_TRUE(run.output.ends_with("\n" + no_files)) << f.pathname << ": " << run.output;
        EXPECT_EQ(run.errors, f.line) << f.pathname;
    }
}

// With -L the same line: beside the bare line that RECDIR$$.BAT gets (exit
// code 0), and beside the message of a place that takes no bare line.
TEST(SearchFailure, AutoSelectTellsTheCauseToo)
{
    for (const Failure& f : failures) {
        Folder folder;
        RunOptions options = folder.options();
        RunResult batch = run_recdir({ "-L", f.pathname }, options);
        EXPECT_EQ(batch.exit_code, 0) << f.pathname;
        EXPECT_TRUE(batch.output.starts_with("Command generated ===> WP ")) << f.pathname << ": " << batch.output;
        EXPECT_EQ(batch.errors, f.line) << f.pathname;

        options.env["RECDIR_COMMAND_FILE"] = "/dev/null";
        RunResult given = run_recdir({ "-L", f.pathname }, options);
        EXPECT_EQ(given.exit_code, 2) << f.pathname;
        EXPECT_EQ(given.output, no_files) << f.pathname;
        EXPECT_EQ(given.errors, f.line) << f.pathname;
    }
}

// Nothing matched in a directory that was read is no failure of the host's,
// nor is a name that stands there but is never listed, nor a drive without a
// directory: the list's message alone.
TEST(SearchFailure, NothingMatchedIsNoFailure)
{
    for (const char* pathname : { "*.xyz", "!qqq", ".hidden", "Q:*.*" }) {
        Folder folder;
        RunResult run = run_recdir({ pathname }, folder.options());
        EXPECT_EQ(run.exit_code, 2) << pathname;
        EXPECT_TRUE(run.output.ends_with("\n" + no_files)) << pathname << ": " << run.output;
        EXPECT_EQ(run.errors, "") << pathname;
    }
}

}  // namespace
