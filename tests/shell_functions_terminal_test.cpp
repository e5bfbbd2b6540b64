// The bash, zsh and fish functions in an interactive shell on a terminal: a
// run stopped with Ctrl-Z and continued with fg runs its line in that shell
// as a run without the stop does; one ended otherwise leaves nothing behind.
#include "support/fixture.h"
#include "support/terminal.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const time_t base_time = local_time(2026, 3, 1);
const std::string newest = "it's $(touch PWNED) `touch PWNED` mine.txt";

// What each shell needs to run interactively from a start-up file of the
// test's own. The start-up file sources the function, makes `show` an alias
// of a function that keeps its first word in `picked` and counts its runs,
// adds hooks of the user's own (one counts prompts, one leaves the file
// `exited` in the home folder when the shell exits), and defines `report
// TAG`, which prints the last status, those variables, the user's hooks and
// the three history entries before it, each line led by TAG.
struct TerminalShell {
    const char* name;
    const char* start;
    const char* source;     // the command that reads a file of commands
    const char* rc;         // @SHARE@ stands for the folder of the functions
    const char* hooks;      // what report prints for the user's hooks
    const char* kill_job;   // ends job 1 with SIGKILL
    // Ends job 1 as a plain kill does, SIGTERM and then SIGCONT to a stopped
    // job; fish sends no SIGCONT, so its line continues the job itself.
    const char* terminate_job;
};

const TerminalShell shells[] = {
    { "bash", "bash --norc --noprofile -i", ".",
      "PS1='$ '\n"
      ". @SHARE@/recdir.bash\n"
      "remember_pick() { printf '<%s>\\n' \"$@\"; picked=$1; runs=$((runs + 1)); }\n"
      "alias show=remember_pick\n"
      "PROMPT_COMMAND='prompts=$((prompts + 1))'\n"
      "trap 'touch \"$HOME/exited\"' EXIT\n"
      "report() {\n"
      "    local s=$?\n"
      "    printf '%s %s\\n' \"$1\" \"status=<$s>\" \"$1\" \"picked=<$picked>\" \"$1\" \"runs=<${runs:-0}>\" \\\n"
      "        \"$1\" \"prompts=<$prompts>\" \"$1\" \"hooks=<$PROMPT_COMMAND $(trap -p EXIT)>\" \"$1\" \"terminal=<$(stty -g | cksum)>\"\n"
      "    fc -ln -3 -1 | sed \"s/^[[:space:]]*/$1 history=/\"\n"
      "    echo \"$1 end\"\n"
      "}\n",
      "prompts=$((prompts + 1)) trap -- 'touch \"$HOME/exited\"' EXIT", "kill -KILL %1", "kill %1" },
    { "zsh", "zsh -f -i", ".",
      "PS1='$ '\n"
      ". @SHARE@/recdir.zsh\n"
      "remember_pick() { printf '<%s>\\n' \"$@\"; picked=$1; runs=$((runs + 1)); }\n"
      "alias show=remember_pick\n"
      "count_prompt() { prompts=$((prompts + 1)); }\n"
      "precmd_functions=(count_prompt)\n"
      "note_exit() { touch $HOME/exited; }\n"
      "zshexit_functions=(note_exit)\n"
      "report() {\n"
      "    local s=$?\n"
      "    printf '%s %s\\n' \"$1\" \"status=<$s>\" \"$1\" \"picked=<$picked>\" \"$1\" \"runs=<${runs:-0}>\" \\\n"
      "        \"$1\" \"prompts=<$prompts>\" \"$1\" \"hooks=<$precmd_functions $zshexit_functions>\" \"$1\" \"terminal=<$(stty -g | cksum)>\"\n"
      "    fc -ln -3 -1 | sed \"s/^/$1 history=/\"\n"
      "    echo \"$1 end\"\n"
      "}\n",
      "count_prompt note_exit", "kill -KILL %1", "kill %1" },
    { "fish", "fish -i", "source",
      "function fish_prompt; echo -n '$ '; end\n"
      "source @SHARE@/recdir.fish\n"
      "set -g runs 0\n"
      "set -g prompts 0\n"
      "function remember_pick; printf '<%s>\\n' $argv; set -g picked $argv[1]; set -g runs (math $runs + 1); end\n"
      "alias show remember_pick\n"
      "function count_prompt --on-event fish_prompt; set -g prompts (math $prompts + 1); end\n"
      "function note_exit --on-event fish_exit; touch $HOME/exited; end\n"
      "function report\n"
      "    set -l s $status\n"
      "    printf '%s %s\\n' $argv[1] \"status=<$s>\" $argv[1] \"picked=<$picked>\" $argv[1] \"runs=<$runs>\" \\\n"
      "        $argv[1] \"prompts=<$prompts>\" $argv[1] \"hooks=<\"(functions --handlers-type generic | grep -E ' (count_prompt|note_exit)$' | string join ,)\">\" \\\n"
      "        $argv[1] \"terminal=<\"(stty -g | cksum)\">\"\n"
      "    history --max 3 | tac | sed \"s/^/$argv[1] history=/\"\n"
      "    echo \"$argv[1] end\"\n"
      "end\n",
      "fish_exit note_exit,fish_prompt count_prompt", "kill -KILL -- -(jobs -g %1)", "kill %1; kill -CONT %1" },
};

// The folders the functions made there (fish keeps one of its own beside them).
int recdir_folders(const std::string& directory)
{
    int count = 0;
    DIR* dir = opendir(directory.c_str());
    for (struct dirent* e; dir != nullptr && (e = readdir(dir)) != nullptr;)
        count += std::string(e->d_name).starts_with("recdir");
    if (dir != nullptr)
        closedir(dir);
    return count;
}

bool has_row(const Screen& rows, const std::string& text)
{
    for (const std::string& row : rows)
        if (row == text)
            return true;
    return false;
}

std::string printed(const Screen& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += "|" + row + "\n";
    return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One shell in a tmux window, in a folder of two files, with recdir alone on
// the PATH beside the system's programs, and private home, temporary and
// runtime folders; RECDIRCMD=-Cshow.
class ShellOnTerminal {
public:
    explicit ShellOnTerminal(const TerminalShell& shell)
    {
        files_.file("old.txt", base_time);
        files_.file(newest, base_time + 86400);
        // With its folder of completions made from the manual pages there,
        // fish does not start the program that makes them, which would go
        // on writing there after the test.
        for (const char* folder : { "bin", "home", "home/fish", "home/fish/generated_completions", "tmp", "run" })
            world_.directory(folder);
        std::string binary = RECDIR_BINARY;
        EXPECT_EQ(symlink(binary.c_str(), (world_ / "bin/recdir").c_str()), 0);
        world_.file("rc", base_time, replaced(shell.rc, "@SHARE@", RECDIR_TEST_SOURCE "/../share"));
        terminal_ = std::make_unique<TmuxTerminal>(files_.path(), 100, 40);
        terminal_->command("exec env -i PATH='" + world_ / "bin" + ":/usr/bin:/bin' HOME='" + world_ / "home" +
                           "' TMPDIR='" + world_ / "tmp" + "' XDG_RUNTIME_DIR='" + world_ / "run" +
                           "' XDG_CONFIG_HOME='" + world_ / "home" + "' XDG_DATA_HOME='" + world_ / "home" +
                           "' TERM=xterm-256color LANG=C.UTF-8 RECDIRCMD=-Cshow " + shell.start);
        terminal_->command(std::string(shell.source) + " '" + world_ / "rc" + "'; report ready");
    }

    TmuxTerminal& terminal() { return *terminal_; }

    // The lines report TAG printed, without the tag, once it has printed them all.
    std::vector<std::string> report(const std::string& tag)
    {
        std::vector<std::string> lines;
        if (!terminal_->wait_for_row(tag + " end"))
            return { "no report: " + printed(terminal_->screen()) };
        for (const std::string& row : terminal_->screen())
            if (row.starts_with(tag + " ") && row != tag + " end")
                lines.push_back(row.substr(tag.size() + 1));
        return lines;
    }

    std::vector<std::string> typed_report(const std::string& tag)
    {
        terminal_->command("report " + tag);
        return report(tag);
    }

    // Starts recdir and waits until its list takes keys.
    bool start_chooser()
    {
        terminal_->command("recdir");
        return chooser_waits();
    }

    // The whole list drawn, no prompt beside it, the cursor hidden (a
    // shell's line editor never hides it), and recdir asleep until a key
    // comes: a Ctrl-Z while it still draws is another matter.
    bool chooser_waits()
    {
        return terminal_->wait_for_screen([](const Screen& rows) {
                   return has_row(rows, "<ENTER> to select the file pointed to by the select indicators") &&
                          !has_row(rows, "$");
               }) &&
               terminal_->wait_for_cursor(false) && terminal_->wait_for([&] { return recdir_waits_for_a_key(); });
    }

    // Ctrl-Z, and the shell's prompt below the list.
    bool stop()
    {
        terminal_->keys({"C-z"});
        return terminal_->wait_for_row("$") && terminal_->wait_for_cursor(true);
    }

    // A key that ends the run (ESC, Ctrl-C), and the shell's prompt back.
    bool end_with(const std::string& key)
    {
        terminal_->keys({key});
        return terminal_->wait_for_row("$") && terminal_->wait_for_cursor(true);
    }

    bool continue_chooser()
    {
        terminal_->command("fg");
        return chooser_waits();
    }

    // The command line the run announced.
    std::string generated()
    {
        const std::string announced = "Command generated ===> ";
        for (const std::string& row : terminal_->screen())
            if (row.starts_with(announced))
                return row.substr(announced.size());
        return "";
    }

    int temporaries() const { return recdir_folders(world_ / "tmp"); }

    bool exited() const { return world_.exists("home/exited"); }

    // What the name would have run, had a shell read it unquoted.
    bool name_ran() const { return files_.exists("PWNED"); }

    // Some recdir of this shell's (the one with its TMPDIR) sleeps waiting
    // for the terminal.
    bool recdir_waits_for_a_key() const
    {
        const std::string own = "TMPDIR=" + world_ / "tmp";
        bool waits = false;
        DIR* proc = opendir("/proc");
        for (struct dirent* e; proc != nullptr && (e = readdir(proc)) != nullptr;) {
            std::string process = std::string("/proc/") + e->d_name;
            if (read_file(process + "/comm") != "recdir\n")
                continue;
            std::string environment = read_file(process + "/environ");
            std::string wchan = read_file(process + "/wchan");
            if (environment.find(std::string(1, '\0') + own + '\0') != std::string::npos &&
                (wchan == "do_sys_poll" || wchan == "do_select"))
                waits = true;
        }
        if (proc != nullptr)
            closedir(proc);
        return waits;
    }

    bool no_temporaries_within_a_while()
    {
        return terminal_->wait_for([&] { return temporaries() == 0; });
    }

private:
    ScratchDir files_;
    ScratchDir world_;
    std::unique_ptr<TmuxTerminal> terminal_;
};

std::string find(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& line : lines)
        if (line.starts_with(key + "=<") && line.ends_with(">"))
            return line.substr(key.size() + 2, line.size() - key.size() - 3);
    return "(no " + key + ")";
}

std::vector<std::string> history(const std::vector<std::string>& lines)
{
    std::vector<std::string> entries;
    for (const std::string& line : lines)
        if (line.starts_with("history="))
            entries.push_back(line.substr(8));
    return entries;
}

class InteractiveShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TmuxTerminal::available())
            GTEST_SKIP() << "tmux is not installed";
    }
};

}  // namespace

// ENTER while the list waits: the line runs in the shell itself, through its
// alias and function, once, and the history holds the recdir call and the
// chosen line after it.
TEST_F(InteractiveShell, PickedLineRunsInTheShell)
{
    for (const TerminalShell& shell : shells) {
        ShellOnTerminal run(shell);
        run.report("ready");
        ASSERT_TRUE(run.start_chooser()) << shell.name << printed(run.terminal().screen());
        run.terminal().keys({"Enter"});
        ASSERT_TRUE(run.terminal().wait_for_row("<" + newest + ">")) << shell.name << printed(run.terminal().screen());
        std::string line = run.generated();

        std::vector<std::string> after = run.typed_report("after");
        EXPECT_EQ(find(after, "status"), "0") << shell.name;
        EXPECT_EQ(find(after, "picked"), newest) << shell.name;
        EXPECT_EQ(find(after, "runs"), "1") << shell.name;
        EXPECT_FALSE(run.name_ran()) << shell.name;
        std::vector<std::string> entries = history(after);
        EXPECT_EQ(std::vector<std::string>(entries.end() - std::min<size_t>(entries.size(), 2), entries.end()),
                  (std::vector<std::string>{ "recdir", line }))
            << shell.name << printed(run.terminal().screen());
        EXPECT_EQ(entries.size(), 3u) << shell.name << printed(run.terminal().screen());
        EXPECT_EQ(run.temporaries(), 0) << shell.name;
    }
}

// Ctrl-Z while the list waits, fg, and ENTER: the line runs in the shell
// itself, through its alias and function, once; the history holds the recdir
// call, fg and the chosen line; no temporary is left; the user's own prompt
// hook runs on and is as it was.
TEST_F(InteractiveShell, ContinuedAndPickedRunsTheLineInTheShell)
{
    for (const TerminalShell& shell : shells) {
        ShellOnTerminal run(shell);
        std::vector<std::string> ready = run.report("ready");
        ASSERT_TRUE(run.start_chooser()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.stop()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.continue_chooser()) << shell.name << printed(run.terminal().screen());
        run.terminal().keys({"Enter"});
        ASSERT_TRUE(run.terminal().wait_for_row("<" + newest + ">")) << shell.name << printed(run.terminal().screen());
        std::string line = run.generated();
        EXPECT_TRUE(line.starts_with("show ")) << shell.name << printed(run.terminal().screen());

        std::vector<std::string> after = run.typed_report("after");
        EXPECT_EQ(find(after, "picked"), newest) << shell.name;
        EXPECT_EQ(find(after, "runs"), "1") << shell.name;
        EXPECT_FALSE(run.name_ran()) << shell.name;
        EXPECT_EQ(history(after), (std::vector<std::string>{ "recdir", "fg", line })) << shell.name;
        EXPECT_EQ(find(after, "hooks"), shell.hooks) << shell.name;
        EXPECT_GT(std::stoi("0" + find(after, "prompts")), std::stoi("0" + find(ready, "prompts")) + 1) << shell.name;
        EXPECT_EQ(run.temporaries(), 0) << shell.name;
    }
}

// Stopped again after fg, and only then picked: the line still runs once.
TEST_F(InteractiveShell, StoppedTwiceRunsTheLineOnce)
{
    for (const TerminalShell& shell : shells) {
        ShellOnTerminal run(shell);
        run.report("ready");
        ASSERT_TRUE(run.start_chooser()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.stop()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.continue_chooser()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.stop()) << shell.name << printed(run.terminal().screen());
        EXPECT_EQ(find(run.typed_report("between"), "runs"), "0") << shell.name;
        ASSERT_TRUE(run.continue_chooser()) << shell.name << printed(run.terminal().screen());
        run.terminal().keys({"Enter"});
        ASSERT_TRUE(run.terminal().wait_for_row("<" + newest + ">")) << shell.name << printed(run.terminal().screen());

        std::vector<std::string> after = run.typed_report("after");
        EXPECT_EQ(find(after, "picked"), newest) << shell.name;
        EXPECT_EQ(find(after, "runs"), "1") << shell.name;
        EXPECT_FALSE(run.name_ran()) << shell.name;
        EXPECT_EQ(history(after), (std::vector<std::string>{ "report between", "fg", run.generated() })) << shell.name;
        EXPECT_EQ(run.temporaries(), 0) << shell.name;
    }
}

// A stopped run that ends without a pick, by ESC after fg, killed where it
// stands, or ended by a plain kill (which continues it in the background to
// end it): nothing runs, the history gains nothing, nothing is left behind,
// the terminal's settings and the user's hook are as they were.
TEST_F(InteractiveShell, EndedWithoutAPickLeavesNothing)
{
    enum Ending { ESCAPE, KILLED, TERMINATED };
    for (const TerminalShell& shell : shells) {
        for (Ending way : { ESCAPE, KILLED, TERMINATED }) {
            const char* names[] = { ", ESC", ", killed", ", terminated" };
            std::string how = std::string(shell.name) + names[way];
            ShellOnTerminal run(shell);
            std::vector<std::string> ready = run.report("ready");
            ASSERT_TRUE(run.start_chooser()) << how << printed(run.terminal().screen());
            ASSERT_TRUE(run.stop()) << how << printed(run.terminal().screen());
            std::string ending;
            if (way == ESCAPE) {
                ending = "fg";
                ASSERT_TRUE(run.continue_chooser()) << how << printed(run.terminal().screen());
                ASSERT_TRUE(run.end_with("Escape")) << how << printed(run.terminal().screen());
            } else {
                ending = way == KILLED ? shell.kill_job : shell.terminate_job;
                run.terminal().command(ending);
            }
            run.typed_report("after");
            // The shell learns of the end when it reaps the job, which may be
            // a prompt later than the kill.
            run.terminal().command("report again");
            std::vector<std::string> again = run.report("again");
            EXPECT_TRUE(run.no_temporaries_within_a_while()) << how << printed(run.terminal().screen());
            EXPECT_EQ(find(again, "picked"), "") << how;
            EXPECT_EQ(find(again, "runs"), "0") << how;
            EXPECT_EQ(history(again), (std::vector<std::string>{ "recdir", ending, "report after" })) << how;
            EXPECT_EQ(find(again, "hooks"), shell.hooks) << how;
            EXPECT_EQ(find(again, "terminal"), find(ready, "terminal")) << how;
            EXPECT_TRUE(run.terminal().cursor_visible()) << how;
            EXPECT_EQ(run.terminal().mouse_modes(), "00") << how;
        }
    }
}

// Ctrl-C while the list waits: exit code 130, nothing run, nothing left.
TEST_F(InteractiveShell, CtrlCEndsTheRunAlone)
{
    for (const TerminalShell& shell : shells) {
        ShellOnTerminal run(shell);
        run.report("ready");
        ASSERT_TRUE(run.start_chooser()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.end_with("C-c")) << shell.name << printed(run.terminal().screen());
        std::vector<std::string> after = run.typed_report("after");
        EXPECT_EQ(find(after, "status"), "130") << shell.name;
        EXPECT_EQ(find(after, "runs"), "0") << shell.name;
        std::vector<std::string> entries = history(after);
        EXPECT_EQ(entries.empty() ? "" : entries.back(), "recdir") << shell.name;
        EXPECT_EQ(run.temporaries(), 0) << shell.name;
    }
}

// The shell told twice to exit while a run is stopped: the run ends with the
// shell and takes its folder with it, and the user's own exit hook still runs.
TEST_F(InteractiveShell, ShellExitTakesTheFolder)
{
    for (const TerminalShell& shell : shells) {
        ShellOnTerminal run(shell);
        run.report("ready");
        ASSERT_TRUE(run.start_chooser()) << shell.name << printed(run.terminal().screen());
        ASSERT_TRUE(run.stop()) << shell.name << printed(run.terminal().screen());
        EXPECT_EQ(run.temporaries(), 1) << shell.name;
        run.terminal().command("exit");
        run.terminal().command("exit");
        EXPECT_TRUE(run.no_temporaries_within_a_while()) << shell.name;
        EXPECT_TRUE(run.terminal().wait_for([&] { return run.exited(); })) << shell.name;
    }
}
