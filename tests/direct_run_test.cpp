// The direct run: the process services it stands on, and -D runs of the real
// binary through a recording interpreter and through /bin/sh.
#include "platform/process.h"
#include "platform/runtime.h"
#include "shell/direct_run.h"
#include "support/fixture.h"
#include "support/terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string record_interpreter = std::string(RECDIR_TEST_HELPERS) + "/record_interpreter";

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string current_directory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Sets or removes environment variables and the current directory for one
// test, and puts back what was there before.
class HostState {
public:
    HostState() : directory_(current_directory()) {}
    ~HostState()
    {
        if (chdir(directory_.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << directory_;
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    void set(const std::string& name, const std::string& value)
    {
        save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name)
    {
        save(name);
        unsetenv(name.c_str());
    }

private:
    void save(const std::string& name)
    {
        for (const auto& entry : saved_)
            if (entry.first == name)
                return;
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::string directory_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The value get_env_value gives, or nullopt for null; the copy is released.
std::optional<std::string> env_value(const char* name, int maximum_length)
{
    char* copy = get_env_value(name, maximum_length);
    if (copy == nullptr)
        return std::nullopt;
    std::string value = copy;
    release_block(copy);
    return value;
}

// The current directory as get_current_dir gives it, or the error code.
std::string current_dir_text(int drive)
{
    char buffer[CURRENT_DIR_WIDTH];
    std::memset(buffer, '#', sizeof buffer);
    int code = get_current_dir(drive, buffer);
    if (code != 0) {
        for (char c : buffer)
            if (c != '#')
                return "buffer written on error";
        return "error " + std::to_string(code);
    }
    return buffer;
}

} // namespace

// The environment: a name matches a whole variable name only, the value is
// cut to the maximum length, and an empty value is an empty text.
TEST(GetEnvValue, MatchesWholeNamesAndCutsValues)
{
    HostState host;
    host.unset("RECDIR_PROBE");
    host.set("MY_RECDIR_PROBE", "wrong");
    host.set("RECDIR_OTHER", "RECDIR_PROBE=inside a value");
    EXPECT_EQ(env_value("RECDIR_PROBE=", 64), std::nullopt);

    host.set("RECDIR_PROBE", "right");
    EXPECT_EQ(env_value("RECDIR_PROBE=", 64), "right");

    host.set("RECDIR_PROBE", std::string(70, 'v') + "tail");
    EXPECT_EQ(env_value("RECDIR_PROBE=", 64), std::string(64, 'v'));
    EXPECT_EQ(env_value("RECDIR_PROBE=", 0), "");

    host.set("RECDIR_PROBE", "");
    EXPECT_EQ(env_value("RECDIR_PROBE=", 64), "");
}

TEST(GetEnvValue, MycomspecDoesNotAnswerForComspec)
{
    HostState host;
    host.unset("COMSPEC");
    host.set("MYCOMSPEC", "X");
    EXPECT_EQ(env_value("COMSPEC=", 64), std::nullopt);
    host.set("COMSPEC", "/bin/sh");
    EXPECT_EQ(env_value("COMSPEC=", 64), "/bin/sh");
}

// Drive letters: C is the host root unless RECDIR_DRIVE_C maps it; the
// current directory reads as letter, colon, backslash and the path below the
// drive's directory, with backslashes.
class DriveMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = canonical(scratch.path());
        scratch.directory("sub");
        scratch.directory("sub/deeper");
        scratch.directory("d");
        scratch.directory("d/inner");
        scratch.directory("outside");
        for (char letter = 'A'; letter <= 'Z'; letter++)
            host.unset(std::string("RECDIR_DRIVE_") + letter);
    }

    void enter(const std::string& relative)
    {
        ASSERT_EQ(chdir((root + "/" + relative).c_str()), 0) << relative;
    }

    ScratchDir scratch;
    HostState host;
    std::string root;
};

TEST_F(DriveMapping, HostRootIsDriveC)
{
    enter("sub/deeper");
    std::string expected = "C:" + root + "/sub/deeper";
    for (char& c : expected)
        if (c == '/')
            c = '\\';
    if (expected.size() + 1 > CURRENT_DIR_WIDTH)
        GTEST_SKIP() << "the scratch directory is too deep for the directory buffer";
    EXPECT_EQ(get_current_drive(), 2);
    EXPECT_EQ(current_dir_text(0), expected);
    EXPECT_EQ(current_dir_text(3), expected);
}

TEST_F(DriveMapping, MappedDrivesReadAsTheirLetters)
{
    host.set("RECDIR_DRIVE_C", root);
    host.set("RECDIR_DRIVE_D", root + "/d");

    enter("");
    EXPECT_EQ(current_dir_text(0), "C:\\");
    enter("sub/deeper");
    EXPECT_EQ(current_dir_text(0), "C:\\sub\\deeper");
    EXPECT_EQ(current_dir_text(3), "C:\\sub\\deeper");

    // The longest mapping that holds the directory names the drive.
    enter("d/inner");
    EXPECT_EQ(get_current_drive(), 3);
    EXPECT_EQ(current_dir_text(0), "D:\\inner");
    EXPECT_EQ(current_dir_text(4), "D:\\inner");
    // A drive that is not current stands at its root.
    EXPECT_EQ(current_dir_text(3), "C:\\");
}

TEST_F(DriveMapping, UnreadableDirectoriesGiveCodesAndLeaveTheBuffer)
{
    host.set("RECDIR_DRIVE_C", root + "/sub");
    enter("outside");
    EXPECT_EQ(current_dir_text(0).rfind("error ", 0), 0u) << "outside every drive";
    EXPECT_EQ(current_dir_text(26).rfind("error ", 0), 0u) << "Z is not mapped";

    host.set("RECDIR_DRIVE_C", root);
    std::string deep = root;
    for (int level = 0; level < 40; level++) {
        deep += "/" + std::string(40, (char)('a' + level % 26));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    EXPECT_EQ(current_dir_text(0).rfind("error ", 0), 0u) << "longer than the buffer";
}

TEST_F(DriveMapping, ChangeDirFollowsTheMapping)
{
    host.set("RECDIR_DRIVE_C", root);
    host.set("RECDIR_DRIVE_D", root + "/d");
    enter("");

    EXPECT_EQ(change_dir("C:\\sub\\deeper"), 0);
    EXPECT_EQ(current_directory(), root + "/sub/deeper");
    EXPECT_EQ(change_dir("D:\\inner"), 0);
    EXPECT_EQ(current_directory(), root + "/d/inner");
    EXPECT_EQ(change_dir("c:\\SUB"), 0);
    EXPECT_EQ(current_directory(), root + "/sub");

    // A refused change leaves the directory where it was.
    EXPECT_NE(change_dir("C:\\missing"), 0);
    EXPECT_NE(change_dir("Q:\\"), 0);
    EXPECT_EQ(current_directory(), root + "/sub");
}

TEST_F(DriveMapping, CurrentDirReadsBackThroughChangeDir)
{
    host.set("RECDIR_DRIVE_C", root);
    host.set("RECDIR_DRIVE_D", root + "/d");
    for (const char* relative : { "", "sub/deeper", "d", "d/inner" }) {
        enter(relative);
        char saved[CURRENT_DIR_WIDTH];
        ASSERT_EQ(get_current_dir(0, saved), 0) << relative;
        enter("outside");
        EXPECT_EQ(change_dir(saved), 0) << saved;
        EXPECT_EQ(current_directory(), root + (*relative ? "/" : "") + relative) << saved;
    }
}

TEST(FindNormalFile, OnlyRegularFilesCount)
{
    ScratchDir scratch;
    scratch.file("plain", 0);
    scratch.directory("folder");
    ASSERT_EQ(symlink((scratch / "plain").c_str(), (scratch / "link").c_str()), 0);
    EXPECT_EQ(find_normal_file((scratch / "plain").c_str()), 0);
    EXPECT_EQ(find_normal_file((scratch / "link").c_str()), 0);
    EXPECT_NE(find_normal_file((scratch / "folder").c_str()), 0);
    EXPECT_NE(find_normal_file((scratch / "missing").c_str()), 0);
}

namespace {

// One run of the recording interpreter: its argument words, its current
// directory and its environment, as it wrote them.
struct Record {
    std::vector<std::string> arguments;
    std::string directory;
    std::string terminal;    // cooked, raw or none
    std::string interrupt;   // default, ignored or caught
    std::vector<std::string> environment;
    bool written = false;
};

Record read_record(const std::string& path)
{
    Record record;
    std::ifstream in(path);
    record.written = in.good();
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("arg=", 0) == 0)
            record.arguments.push_back(line.substr(4));
        else if (line.rfind("cwd=", 0) == 0)
            record.directory = line.substr(4);
        else if (line.rfind("tty=", 0) == 0)
            record.terminal = line.substr(4);
        else if (line.rfind("sigint=", 0) == 0)
            record.interrupt = line.substr(7);
        else if (line.rfind("env=", 0) == 0)
            record.environment.push_back(line.substr(4));
    }
    return record;
}

// The disposition run_recdir hands on: a run in the background ignores the
// interrupt key from the start, and so does its interpreter then.
bool started_ignoring_interrupts()
{
    struct sigaction action;
    sigaction(SIGINT, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

bool has_variable(const Record& record, const std::string& variable)
{
    for (const auto& entry : record.environment)
        if (entry == variable)
            return true;
    return false;
}

// A directory with one file to choose, and a log directory of its own, so
// that the log never becomes the newest file.
class DirectRun : public ::testing::Test {
protected:
    RunOptions options(const std::string& interpreter = record_interpreter)
    {
        RunOptions run;
        run.directory = files.path();
        run.env["COMSPEC"] = interpreter;
        run.env["RECORD_INTERPRETER_LOG"] = log_path();
        return run;
    }
    std::string log_path() const { return logs / "record"; }
    Record record() const { return read_record(log_path()); }

    ScratchDir files;
    ScratchDir logs;
};

} // namespace

TEST_F(DirectRun, InterpreterGetsSwitchAndCommandAsOneWord)
{
    files.file("report.txt", local_time(2024, 5, 1));
    RunOptions run = options();
    run.env["RECDIR_MARK"] = "two words";

    RunResult result = run_recdir({ "-D", "-L" }, run);

    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
    Record seen = record();
    EXPECT_EQ(seen.arguments, (std::vector<std::string>{ record_interpreter, "-c", "WP report.txt" }));
    EXPECT_EQ(seen.directory, canonical(files.path()));
    EXPECT_TRUE(has_variable(seen, "RECDIR_MARK=two words"));
    EXPECT_TRUE(has_variable(seen, "COMSPEC=" + record_interpreter));
    EXPECT_EQ(seen.interrupt, started_ignoring_interrupts() ? "ignored" : "default");
    EXPECT_FALSE(files.exists("RECDIR$$.BAT"));
}

// Without COMSPEC, or with an empty one, the line runs in /bin/sh, the shell
// it is quoted for, whatever SHELL names.
TEST_F(DirectRun, PosixShellRunsTheLineWhenComspecNamesNone)
{
    files.file("report.txt", local_time(2024, 5, 1));
    for (const std::optional<std::string>& comspec : { std::optional<std::string>(), std::optional<std::string>("") }) {
        RunOptions run = options();
        run.env.erase("COMSPEC");
        run.unset.push_back("COMSPEC");
        if (comspec)
            run.env["COMSPEC"] = *comspec;
        run.env["SHELL"] = record_interpreter;
        run.env["PATH"] = std::string(RECDIR_TEST_HELPERS) + ":/usr/bin:/bin";

        RunResult result = run_recdir({ "-D", "-L", "-Crecord_interpreter" }, run);

        std::string label = comspec ? "empty COMSPEC" : "no COMSPEC";
        EXPECT_EQ(result.exit_code, 0) << label;
        EXPECT_EQ(result.output, "") << label;
        EXPECT_EQ(record().arguments, (std::vector<std::string>{ "record_interpreter", "report.txt" })) << label;
    }
}

TEST_F(DirectRun, FailingCommandStillEndsWithZero)
{
    files.file("report.txt", local_time(2024, 5, 1));
    files.directory("elsewhere");
    RunOptions run = options();
    run.env["RECORD_INTERPRETER_EXIT"] = "3";
    run.env["RECORD_INTERPRETER_CHDIR"] = files / "elsewhere";

    RunResult result = run_recdir({ "-D", "-L" }, run);

    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(record().written);
}

// An interpreter's path is used whole, however long: the longest path the
// host takes runs as it stands.
TEST_F(DirectRun, LongestInterpreterPathRunsWhole)
{
    std::string path = logs.path();
    const std::size_t longest = PATH_MAX - 1;
    while (longest - path.size() - 1 > 255) {
        path += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
    path += "/" + std::string(longest - path.size() - 1, 'i');
    ASSERT_EQ(path.size(), longest);
    ASSERT_EQ(symlink(record_interpreter.c_str(), path.c_str()), 0);
    files.file("report.txt", local_time(2024, 5, 1));

    RunResult result = run_recdir({ "-D", "-L" }, options(path));

    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(record().arguments, (std::vector<std::string>{ path, "-c", "WP report.txt" }));
}

// An interpreter that cannot be found or started is reported, and so is a
// COMSPEC longer than any path the host takes, never cut to one that might
// name another program; the run fails and no command file is written.
TEST_F(DirectRun, LaunchFailuresAreReported)
{
    files.file("report.txt", local_time(2024, 5, 1));
    logs.directory("folder");
    logs.file("not-executable", 0, "#!/bin/sh\n");
    chmod((logs / "not-executable").c_str(), 0644);
    logs.file("garbage", 0, "neither a script nor a program\n");
    chmod((logs / "garbage").c_str(), 0755);

    struct Case {
        std::string comspec;
        std::string message;
    };
    const Case cases[] = {
        { logs / "missing", "Error running command: " + (logs / "missing") + " not found\n" },
        { logs / "folder", "Error running command: " + (logs / "folder") + " not found\n" },
        { logs / "not-executable",
          "Error running command: " + (logs / "not-executable") + " could not be started (error 5)\n" },
        { logs / "garbage",
          "Error running command: " + (logs / "garbage") + " could not be started (error 11)\n" },
        { "/" + std::string(PATH_MAX - 1, 'c'), "COMSPEC too long. Processing Terminated\n" },
    };
    for (const Case& c : cases) {
        RunOptions run = options();
        run.env["COMSPEC"] = c.comspec;

        RunResult result = run_recdir({ "-D", "-L" }, run);

        std::string label = "COMSPEC=" + c.comspec.substr(0, 80);
        EXPECT_EQ(result.exit_code, 2) << label;
        EXPECT_EQ(result.output, c.message) << label;
        EXPECT_FALSE(record().written) << label;
        EXPECT_FALSE(files.exists("RECDIR$$.BAT")) << label;
    }
}

TEST_F(DirectRun, CancelRunsNothing)
{
    files.file("report.txt", local_time(2024, 5, 1));
    RunOptions run = options();
    run.input = "\x1b";

    RunResult result = run_recdir({ "-D" }, run);

    EXPECT_EQ(result.exit_code, 2);
    EXPECT_FALSE(record().written);
    EXPECT_FALSE(files.exists("RECDIR$$.BAT"));
}

TEST_F(DirectRun, RealShellRunsTheCommand)
{
    files.file("report.txt", local_time(2024, 5, 1));

    RunResult result = run_recdir({ "-D", "-L", "-Cecho" }, options("/bin/sh"));

    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "report.txt\n");
}

namespace {

struct TerminalRun {
    int exit_code = -1;
    bool prompted = false;
};

// Runs recdir on a pseudo-terminal of 80 x 25 in directory with the variables
// set on top of this process's, and types keys once the chooser's prompt shows
// on the terminal or, when output_file is given, in the file that then takes
// standard output.
TerminalRun run_on_terminal(const std::vector<std::string>& words, const std::string& directory,
                            const std::map<std::string, std::string>& env, const std::string& keys,
                            const std::string& output_file = "")
{
    PtyTerminal terminal({ words, directory, env, output_file });
    auto prompt_shown = [&] {
        std::string text = terminal.shown();
        if (!output_file.empty()) {
            std::ifstream in(output_file);
            std::stringstream content;
            content << in.rdbuf();
            text = content.str();
        }
        return text.find("select indicators") != std::string::npos;
    };
    TerminalRun run;
    run.prompted = terminal.wait_for(prompt_shown, std::chrono::seconds(20));
    if (run.prompted)
        terminal.keys({ keys });
    run.exit_code = terminal.exit_code();
    return run;
}

} // namespace

// After a choice on the terminal the interpreter finds it as the user left it,
// line by line with echo, whether or not the list went to the terminal too.
TEST(DirectRunOnTerminal, InterpreterGetsTheTerminalCooked)
{
    for (bool redirected : { false, true }) {
        ScratchDir files;
        ScratchDir logs;
        files.file("report.txt", local_time(2024, 5, 1));
        std::map<std::string, std::string> env = {
            { "COMSPEC", record_interpreter },
            { "RECORD_INTERPRETER_LOG", logs / "record" },
        };

        TerminalRun run = run_on_terminal({ "-D" }, files.path(), env, "a",
                                          redirected ? logs / "output" : std::string());

        std::string label = redirected ? "output redirected" : "output on the terminal";
        EXPECT_TRUE(run.prompted) << label;
        EXPECT_EQ(run.exit_code, 0) << label;
        Record seen = read_record(logs / "record");
        EXPECT_EQ(seen.arguments, (std::vector<std::string>{ record_interpreter, "-c", "WP report.txt" })) << label;
        EXPECT_EQ(seen.terminal, "cooked") << label;
    }
}

// The terminal's interrupt key, pressed while the interpreter runs, ends the
// interpreter alone: the run goes on and ends as after any command.
TEST(DirectRunOnTerminal, InterruptReachesTheInterpreterOnly)
{
    ScratchDir files;
    ScratchDir logs;
    files.file("report.txt", local_time(2024, 5, 1));
    std::map<std::string, std::string> env = {
        { "COMSPEC", record_interpreter },
        { "RECORD_INTERPRETER_LOG", logs / "record" },
        { "RECORD_INTERPRETER_INTERRUPT", "1" },
        { "RECORD_INTERPRETER_EXIT", "7" },
    };

    TerminalRun run = run_on_terminal({ "-D" }, files.path(), env, "a");

    EXPECT_TRUE(run.prompted);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(read_record(logs / "record").written);
}

// A file name reaches the command as one word: whatever a shell would read
// in it runs nothing, and a leading '-' cannot pass for a switch.
TEST(DirectRunNames, HostileNamesRunOnlyTheCommand)
{
    struct Case {
        std::string name;
        std::string argument;
    };
    const Case cases[] = {
        { "a;touch X;.txt", "a;touch X;.txt" },
        { "$(touch X).txt", "$(touch X).txt" },
        { "`touch X`.txt", "`touch X`.txt" },
        { "a&&touch X", "a&&touch X" },
        { "a|touch X", "a|touch X" },
        { "it's.txt", "it's.txt" },
        { "two  blanks.txt", "two  blanks.txt" },
        { "-rf", "./-rf" },
    };
    for (const Case& c : cases) {
        ScratchDir files;
        ScratchDir logs;
        files.file(c.name, local_time(2024, 5, 1));
        RunOptions run;
        run.directory = files.path();
        run.env["COMSPEC"] = "/bin/sh";
        run.env["PATH"] = std::string(RECDIR_TEST_HELPERS) + ":/usr/bin:/bin";
        run.env["RECORD_INTERPRETER_LOG"] = logs / "record";

        RunResult result = run_recdir({ "-D", "-L", "-Crecord_interpreter" }, run);

        EXPECT_EQ(result.exit_code, 0) << c.name;
        EXPECT_EQ(result.output, "") << c.name;
        Record seen = read_record(logs / "record");
        EXPECT_EQ(seen.arguments, (std::vector<std::string>{ "record_interpreter", c.argument })) << c.name;
        EXPECT_FALSE(files.exists("X")) << c.name;
    }
}

namespace {

// A shell a line is handed to: its program and the switches before its -c.
// bash and zsh run with the options users set that expand the most.
struct LineShell {
    const char* name;
    std::vector<std::string> command;
    const char* eval_command_file;  // the shell functions' way: the command file's line, its CR dropped
};

const LineShell line_shells[] = {
    { "sh", { "/bin/sh" }, "eval \"$(tr -d '\\r' < 'RECDIR$$.BAT')\"" },
    { "bash", { "/usr/bin/bash", "--norc", "--noprofile", "-O", "extglob" }, "eval \"$(tr -d '\\r' < 'RECDIR$$.BAT')\"" },
    { "zsh", { "/usr/bin/zsh", "-f", "-o", "rcquotes", "-o", "magicequalsubst", "-o", "extendedglob" },
      "eval \"$(tr -d '\\r' < 'RECDIR$$.BAT')\"" },
    { "fish", { "/usr/bin/fish", "--no-config" }, "eval (tr -d '\\r' < 'RECDIR$$.BAT' | string collect)" },
};

// Runs shell -c script in directory with the variables on top of this
// process's; the shell's exit status, or -1.
int run_shell(const LineShell& shell, const std::string& script, const std::string& directory,
              const std::map<std::string, std::string>& env)
{
    pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        if (chdir(directory.c_str()) != 0)
            _exit(126);
        std::vector<std::string> words = shell.command;
        words.push_back("-c");
        words.push_back(script);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Hostile names and directories, and command words of one and two words: the
// line reaches exactly the intended command with exactly the intended path,
// and nothing else runs, whichever of sh, bash, zsh and fish reads it: run by
// -D (through /bin/sh whatever SHELL says, or the shell COMSPEC names), or
// read from the command file and eval'ed, as the shell functions do.
TEST(HostileNames, ReachTheCommandWholeInEveryShell)
{
    struct Case {
        std::string directory;  // typed before the pattern; made when not empty
        std::string name;
        std::string argument;   // the path the command is given
        std::string drive;      // a relative directory drive B: stands for, typed as "B:"
    };
    const Case cases[] = {
        { "", "a;touch X;.txt", "a;touch X;.txt" },
        { "", "$(touch X)", "$(touch X)" },
        { "", "`touch X`", "`touch X`" },
        { "", "it's \"quoted\"", "it's \"quoted\"" },
        { "", R"(x\';touch X;#)", R"(x\';touch X;#)" },
        { "", R"(x\\';touch X;#\)", R"(x\\';touch X;#\)" },
        { "", "'lead", "'lead" },
        { "", "trail'", "trail'" },
        { "", "''", "''" },
        { "", "a\\b\\\\c", "a\\b\\\\c" },
        { "", "*?[a-z]", "*?[a-z]" },
        { "", "{a,b}", "{a,b}" },
        { "", "=ls", "=ls" },
        { "", "a==ls", "a==ls" },
        { "", "b=~root:~", "b=~root:~" },
        { "", "~root", "~root" },
        { "", "%self", "%self" },
        { "", "^ls#", "^ls#" },
        { "", "#not a comment", "#not a comment" },
        { "", "!x $HOME ${X} !!", "!x $HOME ${X} !!" },
        { "", "\t tab\x01\x7F ", "\t tab\x01\x7F " },
        { "", "x\033[?25l\033]0;T\007", "x\033[?25l\033]0;T\007" },
        { "", "caf\xC3\xA9 \xC2\x9B\xFF\xEF\x98\x80", "caf\xC3\xA9 \xC2\x9B\xFF\xEF\x98\x80" },
        { "", "-rf", "./-rf" },
        { "", "--", "./--" },
        { "$(touch X)", "a.txt", "$(touch X)/a.txt" },
        { "it's dir", "b c", "it's dir/b c" },
        { "it's dir", "'c", "it's dir/'c" },
        { "./-x;d", "-y", "./-x;d/-y" },
        { "=ls", "%self", "=ls/%self" },
        { "", "f.txt", "./-evil/f.txt", "-evil" },
        { "", "it's", "./-x;touch X/it's", "-x;touch X" },
    };
    struct Word {
        std::string word;
        std::vector<std::string> arguments;  // the command's own, before the path
    };
    const Word words[] = {
        { "-Cshow", {} },
        { "-Cshow -x", { "-x" } },
    };
    for (const Case& c : cases) {
        ScratchDir files;
        ScratchDir logs;
        std::string pattern = "*";
        std::string folder = c.drive.empty() ? c.directory : c.drive;
        if (!folder.empty())
            files.directory(folder);
        if (!c.directory.empty())
            pattern = c.directory + "/*";
        if (!c.drive.empty())
            pattern = "B:*";
        files.file(folder.empty() ? c.name : folder + "/" + c.name, local_time(2024, 5, 1));
        logs.directory("bin");
        ASSERT_EQ(symlink(record_interpreter.c_str(), (logs / "bin/show").c_str()), 0);
        std::map<std::string, std::string> env = {
            { "PATH", logs / "bin" + ":/usr/bin:/bin" },
            { "RECORD_INTERPRETER_LOG", logs / "record" },
            { "RECDIR_DRIVE_B", c.drive },
            { "HOME", logs.path() },
            { "XDG_CONFIG_HOME", logs.path() },
            { "XDG_DATA_HOME", logs.path() },
            { "SHELL", "/usr/bin/fish" },
        };
        for (const Word& w : words) {
            std::vector<std::string> expected = { "show" };
            expected.insert(expected.end(), w.arguments.begin(), w.arguments.end());
            expected.push_back(c.argument);
            std::string label = c.name + " in " + folder + " with " + w.word;
            auto check_run = [&](const std::string& how) {
                EXPECT_EQ(read_record(logs / "record").arguments, expected) << how << ": " << label;
                unlink((logs / "record").c_str());
                EXPECT_FALSE(files.exists("X")) << how << ": " << label;
                EXPECT_TRUE(folder.empty() || !files.exists(folder + "/X")) << how << ": " << label;
            };

            RunOptions run = { .directory = files.path(), .env = env, .unset = { "COMSPEC" } };
            RunResult direct = run_recdir({ "-D", "-L", w.word, pattern }, run);
            EXPECT_EQ(direct.exit_code, 0) << label;
            check_run("-D");
            for (const LineShell& shell : line_shells) {
                run.env["COMSPEC"] = shell.command[0];
                direct = run_recdir({ "-D", "-L", w.word, pattern }, run);
                EXPECT_EQ(direct.exit_code, 0) << label;
                check_run(std::string("-D with COMSPEC=") + shell.name);
            }

            run.unset.clear();
            run.env.erase("COMSPEC");
            RunResult written = run_recdir({ "-L", w.word, pattern }, run);
            EXPECT_EQ(written.exit_code, 0) << label;
            for (const LineShell& shell : line_shells) {
                EXPECT_EQ(run_shell(shell, shell.eval_command_file, files.path(), env), 0) << shell.name << ": " << label;
                check_run(std::string("eval in ") + shell.name);
            }
        }
    }
}

// The launcher in this process: what the command line cannot do end to end.
class ShellCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.set("COMSPEC", record_interpreter);
        host.set("RECORD_INTERPRETER_LOG", logs / "record");
        host.unset("RECORD_INTERPRETER_CHDIR");
        host.unset("RECORD_INTERPRETER_EXIT");
    }

    ScratchDir logs;
    HostState host;
    char interpreter[INTERPRETER_PATH_WIDTH] = {};
};

// The tail of 2,048 bytes holds "-c", a blank, the command, a CR and the
// terminator: the longest command that fits, 2,043 bytes with its line end,
// runs whole; one character more runs nothing.
TEST_F(ShellCommand, TailHoldsTheLongestCommandAndRefusesMore)
{
    int longest = 2043;
    std::string command = "WP " + std::string((std::size_t)longest - 4, 'n') + "\n";
    ASSERT_EQ((int)command.size(), longest);
    EXPECT_EQ(shell_command(command.c_str(), interpreter), 0);
    EXPECT_EQ(read_record(logs / "record").arguments,
              (std::vector<std::string>{ record_interpreter, "-c", command.substr(0, command.size() - 1) }));

    ASSERT_EQ(unlink((logs / "record").c_str()), 0);
    command.insert(0, "n");
    EXPECT_NE(shell_command(command.c_str(), interpreter), 0);
    EXPECT_FALSE(logs.exists("record"));
}

TEST_F(ShellCommand, LineEndIsNotPartOfTheCommand)
{
    EXPECT_EQ(shell_command("WP A.TXT\n", interpreter), 0);
    EXPECT_EQ(std::string(interpreter), record_interpreter);
    EXPECT_EQ(read_record(logs / "record").arguments,
              (std::vector<std::string>{ record_interpreter, "-c", "WP A.TXT" }));
}

// The interpreter's own change of directory stays with it, and the run comes
// back to where it started.
TEST_F(ShellCommand, RunDirectReturnsToTheStartingDirectory)
{
    ScratchDir start;
    start.directory("elsewhere");
    host.set("RECORD_INTERPRETER_CHDIR", start / "elsewhere");
    ASSERT_EQ(chdir(start.path().c_str()), 0);
    std::string before = current_directory();

    EXPECT_EQ(run_direct("WP A.TXT\n", interpreter), 0);

    EXPECT_EQ(current_directory(), before);
    EXPECT_EQ(read_record(logs / "record").directory, before);
}

TEST_F(ShellCommand, RunDirectRunsFromADirectoryOutsideEveryDrive)
{
    ScratchDir start;
    start.directory("drive");
    start.directory("outside");
    host.set("RECDIR_DRIVE_C", start / "drive");
    ASSERT_EQ(chdir((start / "outside").c_str()), 0);
    std::string before = current_directory();

    EXPECT_EQ(run_direct("WP A.TXT\n", interpreter), 0);

    EXPECT_EQ(current_directory(), before);
    EXPECT_TRUE(logs.exists("record"));
}
