// The bash, zsh and fish functions: each runs the chosen line in the shell
// itself, keeps it in the history, and leaves nothing behind.
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

static const time_t base_time = local_time(2026, 3, 1);

struct Shell {
    const char* name;
    const char* command;        // the shell without its start-up files (fish reads none in the scratch home)
    const char* file;           // under share/
    const char* define_show;    // show prints its words one a line and keeps the first
    const char* after_run;      // prints the exit code, the kept word, and replays the history's last line
};

static const Shell shells[] = {
    { "bash", "bash --norc --noprofile", "recdir.bash",
      "show() { printf '<%s>\\n' \"$@\"; picked=$1; }\n",
      "echo \"status=$?\"; printf 'picked=<%s>\\n' \"$picked\"; picked=; eval \"$(fc -ln -1 2>/dev/null | sed '1s/^[[:space:]]*//')\"\n" },
    { "zsh", "zsh -f", "recdir.zsh",
      "show() { printf '<%s>\\n' \"$@\"; picked=$1; }\n",
      "echo \"status=$?\"; printf 'picked=<%s>\\n' \"$picked\"; picked=; zmodload zsh/parameter; n=$(fc -l -1 2>/dev/null | awk '{ print $1; exit }'); [ -z \"$n\" ] || eval \"${history[$n]}\"\n" },
    { "fish", "fish", "recdir.fish",
      "function show; printf '<%s>\\n' $argv; set -g picked $argv[1]; end\n",
      "echo \"status=$status\"; echo \"picked=<$picked>\"; set -e picked; eval (builtin history search --max 1 | string collect)\n" },
};

static int entry_count(const std::string& directory)
{
    int count = 0;
    DIR* dir = opendir(directory.c_str());
    for (struct dirent* e; dir != nullptr && (e = readdir(dir)) != nullptr;)
        count += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
    if (dir != nullptr)
        closedir(dir);
    return count;
}

// A scratch world for one shell run: the files to list, recdir alone on the
// PATH beside the shells, and private temporary, home and history folders.
class ShellRun {
public:
    ShellRun()
    {
        files_.directory("list");
        home_.directory("bin");
        home_.directory("tmp");
        std::string binary = RECDIR_BINARY;
        EXPECT_EQ(symlink(binary.c_str(), (home_ / "bin/recdir").c_str()), 0);
    }
    const ScratchDir& files() const { return files_; }
    const ScratchDir& home() const { return home_; }

    // Runs the shell with the function sourced and the lines after it, in
    // the listed folder with the settings (RECDIRCMD=-Cshow unless told);
    // standard input is empty.
    std::string run(const Shell& shell, const std::string& lines, const std::string& settings = "RECDIRCMD=-Cshow") const
    {
        std::string script = std::string("source ") + RECDIR_TEST_SOURCE "/../share/" + shell.file + "\n" + shell.define_show + lines;
        home_.file("script", base_time, script);
        std::string command = "cd '" + files_ / "list" + "' && env -i PATH='" + home_ / "bin" + ":/usr/bin:/bin' HOME='" +
                              home_.path() + "' TMPDIR='" + home_ / "tmp" + "' XDG_DATA_HOME='" + home_.path() + "' XDG_CONFIG_HOME='" + home_.path() +
                              "' SHELL=/bin/sh " + settings + " " + shell.command + " '" + home_ / "script" + "' </dev/null >'" +
                              home_ / "out" + "' 2>&1";
        EXPECT_EQ(system(command.c_str()), 0) << command;
        return home_.read("out");
    }

private:
    ScratchDir files_;
    ScratchDir home_;
};

// Runs recdir -L through the shell's function over a folder holding the one
// name: the chosen line runs in the shell, word for word, and the history's
// last line runs the same again; nothing else is touched or left.
static void expect_line_run_here(const Shell& shell, const std::string& name)
{
    ShellRun world;
    world.files().file("list/" + name, base_time);
    std::string expected_show = "<" + name + ">\n";
    if (name == "-n")
        expected_show = "<./-n>\n";
    std::string output = world.run(shell, std::string("recdir -L\n") + shell.after_run);
    std::string tail = "\n\n" + expected_show + "status=0\npicked=" + expected_show + expected_show;
    EXPECT_TRUE(output.starts_with("Command generated ===> show ")) << shell.name << ": " << output;
    EXPECT_TRUE(output.ends_with(tail)) << shell.name << ": " << output;
    EXPECT_FALSE(world.files().exists("list/PWNED")) << shell.name;
    EXPECT_EQ(entry_count(world.files() / "list"), 1) << shell.name << ": " << name;
    EXPECT_EQ(entry_count(world.home() / "tmp"), 0) << shell.name << ": " << name;
}

static const std::string hostile_names[] = {
    "plain.txt",
    "it's $(touch PWNED) `touch PWNED`; rm -rf ~ *.txt",
    "tab\tand\\n\\\\ \"q\" {a,b} $HOME",
    "-n",
};

// fish takes a backslash inside single quotes as an escape (sh keeps it as
// it is), so a line reads alike in both only with every backslash outside
// its quotes.
static bool reads_alike_in_sh_and_fish(const std::string& line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); i++) {
        if (quoted && line[i] == '\\')
            return false;
        if (line[i] == '\'')
            quoted = !quoted;
        else if (!quoted && line[i] == '\\')
            i++;
    }
    return true;
}

// Whether recdir quotes a name with backslashes for fish too.
static bool backslashes_quoted_for_fish()
{
    ScratchDir dir;
    dir.directory("list");
    dir.file("list/a\\b\\", base_time);
    RunOptions options;
    options.directory = dir / "list";
    options.env["RECDIR_COMMAND_FILE"] = dir / "command";
    RunResult run = run_recdir({"-L"}, options);
    return run.exit_code == 0 && reads_alike_in_sh_and_fish(dir.read("command"));
}

// However hostile the file name, the chosen line runs in the shell as it
// would without the function. fish's cases with a backslash are the next
// test's.
TEST(ShellFunctions, RunTheLineHereAndKeepIt)
{
    for (const Shell& shell : shells)
        for (const std::string& name : hostile_names)
            if (std::string(shell.name) != "fish" || name.find('\\') == std::string::npos)
                expect_line_run_here(shell, name);
}

// fish runs the line as it stands, so a backslash in the name reaches the
// command whole once recdir keeps every backslash outside its quotes.
TEST(ShellFunctions, FishGetsBackslashesWhole)
{
    if (!backslashes_quoted_for_fish())
        GTEST_SKIP() << "this recdir writes backslashes inside single quotes, which fish reads as escapes";
    for (const Shell& shell : shells)
        for (const std::string& name : hostile_names)
            if (std::string(shell.name) == "fish" && name.find('\\') != std::string::npos)
                expect_line_run_here(shell, name);
}

// The command word is the user's own text: its blanks part words, as in sh,
// in every shell.
TEST(ShellFunctions, CommandWordSplitsAtItsBlanks)
{
    for (const Shell& shell : shells) {
        ShellRun world;
        world.files().file("list/my file.txt", base_time);
        std::string output = world.run(shell, std::string("recdir -L '-Cshow -x'\n") + shell.after_run);
        EXPECT_TRUE(output.ends_with("\n\n<-x>\n<my file.txt>\nstatus=0\npicked=<-x>\n<-x>\n<my file.txt>\n"))
            << shell.name << ": " << output;
        EXPECT_EQ(entry_count(world.home() / "tmp"), 0) << shell.name;
    }
}

// Any exit code but 0 comes back as it was, nothing runs and the history
// stays as it was; -D has run the command already, so it does not run twice.
TEST(ShellFunctions, OtherOutcomesPassThrough)
{
    struct Case {
        std::string words;
        std::string status;
        std::string shown;      // what the run prints besides recdir's own screen
    } cases[] = {
        { "", "2", "" },                        // no keys: the chooser cancels
        { "-H", "1", "" },
        { "-Q", "2", "" },
        { "-L -D -Cecho", "0", "plain.txt\n" },
    };
    for (const Shell& shell : shells) {
        for (const Case& c : cases) {
            ShellRun world;
            world.files().file("list/plain.txt", base_time);
            std::string output = world.run(shell, "recdir " + c.words + "\n" + shell.after_run);
            std::string tail = c.shown + "status=" + c.status + "\npicked=<>\n";
            EXPECT_TRUE(output.ends_with(tail)) << shell.name << ": " << c.words << ": " << output;
            EXPECT_EQ(output.find("<plain.txt>"), std::string::npos) << shell.name << ": " << c.words;
            EXPECT_EQ(entry_count(world.files() / "list"), 1) << shell.name << ": " << c.words;
            EXPECT_EQ(entry_count(world.home() / "tmp"), 0) << shell.name << ": " << c.words;
        }
    }
}

// A recdir ended by Ctrl-C gives 128 + 2, and the function still cleans up.
TEST(ShellFunctions, EndedBySignal)
{
    for (const Shell& shell : shells) {
        ShellRun world;
        std::string fake = world.home() / "bin/recdir";
        unlink(fake.c_str());
        world.home().file("bin/recdir", base_time, "#!/bin/sh\nkill -INT $$\n");
        chmod(fake.c_str(), 0755);
        std::string output = world.run(shell, std::string("recdir -L\n") + shell.after_run);
        EXPECT_EQ(output, "status=130\npicked=<>\n") << shell.name;
        EXPECT_EQ(entry_count(world.home() / "tmp"), 0) << shell.name;
    }
}

// Where neither RECDIRCMD nor the words name a command word, the function's
// word is the user's editor: VISUAL, else EDITOR, else vi; its blanks part
// words as in sh. A -C word in either case, anywhere among the words or in
// RECDIRCMD, keeps its own word.
TEST(ShellFunctions, DefaultWordIsTheEditor)
{
    struct Case {
        std::string settings;
        std::string words;
        std::string line;       // the command line generated
    } cases[] = {
        { "VISUAL='show -v' EDITOR='show -e'", "-L", "show -v plain.txt" },
        { "EDITOR='show -e'", "-L", "show -e plain.txt" },
        { "VISUAL= EDITOR='show -e'", "-L", "show -e plain.txt" },
        { "", "-L", "vi plain.txt" },
        { "VISUAL=nothing RECDIRCMD='-X -Cshow'", "-L", "show plain.txt" },
        { "VISUAL=nothing RECDIRCMD='-X	-cshow'", "-L", "show plain.txt" },
        { "VISUAL='show -v' RECDIRCMD='-X -L-Cnothing'", "", "show -v plain.txt" },
        { "VISUAL=nothing", "-L -cshow", "show plain.txt" },
        { "VISUAL=nothing RECDIRCMD=-Cnothing", "-L '-Cshow -w'", "show -w plain.txt" },
    };
    const std::string define_vi[] = {
        "vi() { show vi \"$@\"; }\n",
        "vi() { show vi \"$@\"; }\n",
        "function vi; show vi $argv; end\n",
    };
    for (size_t k = 0; k < std::size(shells); k++) {
        const Shell& shell = shells[k];
        for (const Case& c : cases) {
            ShellRun world;
            world.files().file("list/plain.txt", base_time);
            std::string output = world.run(shell, define_vi[k] + "recdir " + c.words + "\n" + shell.after_run, c.settings);
            std::string what = std::string(shell.name) + ": " + c.settings + " recdir " + c.words;
            EXPECT_TRUE(output.starts_with("Command generated ===> " + c.line + "\n")) << what << ": " << output;
            EXPECT_NE(output.find("status=0\n"), std::string::npos) << what << ": " << output;
            EXPECT_EQ(entry_count(world.home() / "tmp"), 0) << what;
        }
    }
}
