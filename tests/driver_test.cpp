// The whole run through the real binary: help, refused words and -L output.
#include "support/fixture.h"
#include "support/terminal.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>

// The help screen as both builds print it.
static const std::string help_screen = read_file(RECDIR_TEST_SOURCE "/expected/help_screen.txt");

// -H shows the help screen and ends with 1; the words after it are not read.
TEST(Arguments, HelpEndsTheRunWithOne)
{
    ScratchDir dir;
    // Empty words are no words: they do not count towards the 31 that are read.
    std::vector<std::string> after_empty_words(40, "");
    after_empty_words.push_back("-H");
    for (auto words : { std::vector<std::string>{ "-H" }, { "-help" }, { "-H", "-Q" }, { "*.*", "-h", "x", "y" }, after_empty_words }) {
        RunResult run = run_recdir(words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.output, help_screen);
    }
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}

// A switch outside the table, or a second pathname, is refused with its word.
TEST(Arguments, RefusedWordsShowTheWordAndHelp)
{
    ScratchDir dir;
    struct Case {
        std::vector<std::string> words;
        std::string shown;
    } cases[] = {
        { { "-" }, "-" },
        { { "-Q", "-H" }, "-Q" },
        { { "*.DOC", "*.TXT" }, "*.TXT" },
        { { "-L", "a", "-Z" }, "-Z" },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir(c.words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.output, "Invalid command switch (" + c.shown + "). Processing Terminated\n" + help_screen);
    }
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}

static const time_t day = 24 * 60 * 60;
static const time_t base_time = local_time(2026, 3, 1);

static std::string announcement(const std::string& line)
{
    return "Command generated ===> " + line + "\n\n";
}

// -L takes the newest candidate, announces it with an empty line after it, and
// writes the same line, ended by CR LF alone, into the command file.
TEST(AutoSelect, WritesTheNewestFile)
{
    ScratchDir dir;
    dir.file("OLD.TXT", base_time);
    dir.file("NEWEST.TXT", base_time + 2 * day);
    dir.file("MIDDLE.TXT", base_time + day);
    RunResult run = run_recdir({ "-L" }, { .directory = dir.path() });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, announcement("WP NEWEST.TXT"));
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP NEWEST.TXT\r\n");
}

// Each case: words for a run in a directory of a few files, and the command line.
TEST(AutoSelect, CommandLines)
{
    ScratchDir dir;
    dir.directory("docs");
    dir.file("docs/NOTES.TXT", base_time + 3 * day);
    dir.file("docs/OLDER.TXT", base_time);
    dir.file("REPORT.DOC", base_time + day);
    dir.file("MEMO.TXT", base_time + 2 * day);
    dir.file("PROG.EXE", base_time + 5 * day);
    dir.file("SMITH.DOC", base_time - day);
    dir.file("WORDPROC.DAT", base_time - 2 * day);
    struct Case {
        std::vector<std::string> words;
        std::string line;
    } cases[] = {
        { {}, "WP PROG.EXE" },
        { { "." }, "WP PROG.EXE" },
        { { "-X" }, "WP MEMO.TXT" },
        { { "*.doc" }, "WP REPORT.DOC" },
        { { "docs/*.txt" }, "WP docs/NOTES.TXT" },
        { { "docs/*" }, "WP docs/NOTES.TXT" },
        { { "REP*" }, "WP REPORT.DOC" },
        { { "-C" }, " PROG.EXE" },
        { { "-cWP5" }, "WP5 PROG.EXE" },
        { { "-Cvi", "-Cemacs" }, "emacs PROG.EXE" },
        { { "-Lxyz", "-E", "*.TXT" }, "WP MEMO.TXT" },
        { { "~SMYTHE" }, "WP SMITH.DOC" },
        { { ";MEMO.*" }, "WP MEMO.TXT" },
        { { "!WP" }, "WP WORDPROC.DAT" },
        { { "-X", "!*.*" }, "WP MEMO.TXT" },
        { { "*.NONE" }, "WP " },
        { { "docs/*.NONE" }, "WP docs/" },
        { { "missing/*.*" }, "WP missing/" },
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = c.words;
        words.push_back("-L");
        RunResult run = run_recdir(words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, 0) << words[0];
        EXPECT_EQ(run.output, announcement(c.line)) << words[0];
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), c.line + "\r\n") << words[0];
    }
}

// A pathname that names a directory, with or without a separator after it,
// lists all of it, as an empty name part does; a trailing star looks for a dot
// in the name part alone. Each case: where the run starts, the pathname, and
// the command line.
TEST(AutoSelect, PathnamesNamingADirectory)
{
    ScratchDir dir;
    ScratchDir drive;
    drive.file("REPORT.DOC", base_time);
    drive.directory("sub");
    drive.file("sub/NOTES.TXT", base_time);
    dir.file("REPORT.TXT", base_time + 2 * day);
    dir.file("plain", base_time + day);
    dir.directory("docs");
    dir.file("docs/NOTES.TXT", base_time + 3 * day);
    dir.file("docs/OLDER.TXT", base_time);
    dir.directory("MY.DIR");
    dir.file("MY.DIR/REPLY.TXT", base_time);
    dir.file("MY.DIR/OTHER.TXT", base_time + day);
    struct Case {
        std::string from;
        std::string pathname;
        std::string line;
    } cases[] = {
        { "", "docs", "WP docs/NOTES.TXT" },
        { "", "docs/", "WP docs/NOTES.TXT" },
        { "", "./docs", "WP ./docs/NOTES.TXT" },
        { "", "MY.DIR", "WP MY.DIR/OTHER.TXT" },
        { "", "DOCS", "WP " + dir.path() + "/docs/NOTES.TXT" },
        { "", "docs\\", "WP " + dir.path() + "/docs/NOTES.TXT" },
        { "", "A:\\SUB", "WP " + drive.path() + "/sub/NOTES.TXT" },
        { "", "A:\\SUB\\", "WP " + drive.path() + "/sub/NOTES.TXT" },
        { "", "A:\\", "WP " + drive.path() + "/REPORT.DOC" },
        { "", "A:", "WP " + drive.path() + "/REPORT.DOC" },
        { "", "C:", "WP " + dir.path() + "/REPORT.TXT" },
        { "docs", "..", "WP ../REPORT.TXT" },
        { "docs", "../", "WP ../REPORT.TXT" },
        { "", "docs/..", "WP docs/../REPORT.TXT" },
        // A name that is a file's stays a pattern.
        { "", "plain", "WP plain" },
        { "", "./REP*", "WP ./REPORT.TXT" },
        { "docs", "../REP*", "WP ../REPORT.TXT" },
        { "", "MY.DIR/REP*", "WP MY.DIR/REPLY.TXT" },
        { "", "missing/", "WP missing/" },
        { "", "missing", "WP " },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir({ "-L", c.pathname },
                                   { .directory = c.from.empty() ? dir.path() : dir / c.from,
                                     .env = { { "RECDIR_DRIVE_A", drive.path() } } });
        EXPECT_EQ(run.exit_code, 0) << c.pathname;
        EXPECT_EQ(run.output, announcement(c.line)) << c.pathname;
    }
}

// The command file is never a candidate, and a new run replaces it whole.
TEST(AutoSelect, CommandFileIsNeverChosenAndIsReplaced)
{
    ScratchDir dir;
    dir.file("A.TXT", base_time);
    dir.file("RECDIR$$.BAT", base_time + day, "an earlier and much longer command line\r\n");
    for (int pass = 0; pass < 2; pass++) {
        RunResult run = run_recdir({ "-L" }, { .directory = dir.path() });
        EXPECT_EQ(run.output, announcement("WP A.TXT"));
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP A.TXT\r\n");
    }
}

// The command names the listed file in the host's own terms: a directory typed
// the DOS way (a drive, '\\', another case) becomes the host directory the
// search took, and a directory the shell would misread is quoted, its last '/'
// after the quotes. A directory that would pass for a switch, wherever its
// start came from (here a drive mapped to a relative directory), is behind "./".
TEST(AutoSelect, DirectoryPartNamesTheHostDirectory)
{
    ScratchDir dir;
    ScratchDir drive;
    drive.file("REPORT.DOC", base_time);
    drive.directory("sub");
    drive.file("sub/NOTES.TXT", base_time);
    dir.directory("docs");
    dir.file("docs/NOTES.TXT", base_time);
    dir.directory("my dir");
    dir.file("my dir/NOTES.TXT", base_time);
    dir.file("my dir/it's.txt", base_time - day);
    dir.directory("-evil");
    dir.file("-evil/f.txt", base_time);
    dir.directory("-e vil");
    dir.file("-e vil/f.txt", base_time);
    struct Case {
        std::string pathname;
        std::string line;
    } cases[] = {
        { "docs/*.TXT", "WP docs/NOTES.TXT" },
        { "./docs/*.TXT", "WP ./docs/NOTES.TXT" },
        { "docs\\*.TXT", "WP " + dir.path() + "/docs/NOTES.TXT" },
        { "DOCS/*.TXT", "WP " + dir.path() + "/docs/NOTES.TXT" },
        { "my dir/*.TXT", "WP 'my dir'/NOTES.TXT" },
        { "my dir/it*", "WP 'my dir'/'it'\\''s.txt'" },
        { "A:*.DOC", "WP " + drive.path() + "/REPORT.DOC" },
        { "A:\\SUB\\*.*", "WP " + drive.path() + "/sub/NOTES.TXT" },
        { "A:/sub/*.*", "WP " + drive.path() + "/sub/NOTES.TXT" },
        { "B:*.*", "WP ./-evil/f.txt" },
        { "D:*.*", "WP './-e vil'/f.txt" },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir({ "-L", c.pathname }, { .directory = dir.path(), .env = {
            { "RECDIR_DRIVE_A", drive.path() }, { "RECDIR_DRIVE_B", "-evil" }, { "RECDIR_DRIVE_D", "-e vil" } } });
        EXPECT_EQ(run.output, announcement(c.line)) << c.pathname;
    }
}

// -L takes the truly newest file: of two saved within one two-second DOS
// slot, the later one, whichever name comes first.
TEST(AutoSelect, TheNewestWithinASlotIsTaken)
{
    ScratchDir dir;
    const time_t slot = local_time(2026, 3, 1, 10, 0, 0);
    const struct {
        const char* name;
        long nanoseconds;  // past the slot's start
    } files[] = { { "a.txt", 0 }, { "b.txt", 1900000000 } };
    for (const auto& f : files) {
        dir.file(f.name, slot);
        struct timespec at = { slot + f.nanoseconds / 1000000000, f.nanoseconds % 1000000000 };
        struct timespec times[2] = { at, at };
        ASSERT_EQ(utimensat(AT_FDCWD, (dir / f.name).c_str(), times, 0), 0);
    }
    RunResult run = run_recdir({ "-L" }, { .directory = dir.path() });
    EXPECT_EQ(run.output, announcement("WP b.txt"));
}

// Host names that are not plain DOS names reach the command quoted, so that
// the line names exactly that file in sh, bash, zsh and fish.
TEST(AutoSelect, HostNamesAreQuoted)
{
    ScratchDir dir;
    struct Case {
        std::string host_name;
        std::string appended;
    } cases[] = {
        { "notes.txt", "notes.txt" },
        { "a b.txt", "'a b.txt'" },
        { "it's;rm x.txt", "'it'\\''s;rm x.txt'" },
        { "$(touch X).txt", "'$(touch X).txt'" },
        { "=ls", "'=ls'" },
        { R"(x\';touch X;#)", R"('x'\\\'';touch X;#')" },
        { "-rf", "./-rf" },
    };
    time_t t = base_time;
    for (const auto& c : cases) {
        dir.file(c.host_name, t += day);
        RunResult run = run_recdir({ "-L" }, { .directory = dir.path() });
        EXPECT_EQ(run.output, announcement("WP " + c.appended)) << c.host_name;
    }
}

// Patterns, the loose ones and -X see a file's host name as well as its DOS
// name, its letters without regard to case; with RECDIR_NAMES=8.3 the DOS names alone.
TEST(HostNames, PatternsSeeEitherName)
{
    ScratchDir dir;
    dir.file("old.doc", base_time);
    dir.file("CMakeLists.txt", base_time + day);
    dir.file("smith-letter.txt", base_time + 2 * day);
    dir.file("meeting-notes.md", base_time + 3 * day);
    dir.file("Tool.exe", base_time + 4 * day);
    struct Case {
        std::vector<std::string> words;
        std::string dos_only_line;  // with RECDIR_NAMES=8.3
        std::string line;
    } cases[] = {
        { { "meeting-notes.md" }, "WP ", "WP meeting-notes.md" },
        { { "Smith-Letter.TXT" }, "WP ", "WP smith-letter.txt" },
        { { "*.md" }, "WP meeting-notes.md", "WP meeting-notes.md" },
        { { "CMake*" }, "WP CMakeLists.txt", "WP CMakeLists.txt" },
        { { "CMAKEL~1.TXT" }, "WP CMakeLists.txt", "WP CMakeLists.txt" },
        { { "-X" }, "WP meeting-notes.md", "WP meeting-notes.md" },
        { { "!MTN" }, "WP meeting-notes.md", "WP meeting-notes.md" },
        { { "!mtn" }, "WP ", "WP meeting-notes.md" },
        { { "!cmakelists" }, "WP ", "WP CMakeLists.txt" },
        { { ";mtng-nts.md" }, "WP ", "WP meeting-notes.md" },
        { { ";MTN*.MD" }, "WP meeting-notes.md", "WP meeting-notes.md" },
        { { "~smith.txt" }, "WP ", "WP smith-letter.txt" },
        { { "~SMITH.TXT" }, "WP smith-letter.txt", "WP smith-letter.txt" },
        { { "-X", "!tol" }, "WP ", "WP " },
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = c.words;
        words.push_back("-L");
        RunResult run = run_recdir(words, { .directory = dir.path() });
        EXPECT_EQ(run.output, announcement(c.line)) << words[0];
        run = run_recdir(words, { .directory = dir.path(), .env = { { "RECDIR_NAMES", "8.3" } } });
        EXPECT_EQ(run.output, announcement(c.dos_only_line)) << words[0] << " with RECDIR_NAMES=8.3";
    }
}

// The list shows the host's names, a name wider than its field cut in the
// middle (an ellipsis in a UTF-8 locale, '~' otherwise); with no DOS
// attribute stored, "No Backup" says nothing and its room goes to the name.
// RECDIR_NAMES=8.3 shows the DOS names and aliases as a DOS program sees them.
TEST(HostNames, ListShowsTheHostNames)
{
    ScratchDir dir;
    dir.file("Makefile", base_time);
    dir.file("a-meeting-notes-of-the-year.md", base_time + day);
    dir.file("\xC3\x9C" "ber.txt", base_time + 2 * day);
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> lines;
    } cases[] = {
        { { { "LANG", "C.UTF-8" } },
          { "      A --  Makefile                  Sun   1MAR26  12:00p        1\n",
            "      B --  a-meeting-not\u2026he-year.md  Mon   2MAR26  12:00p        1\n",
            "      C --  \u00DC" "ber.txt                  Tue   3MAR26  12:00p        1\n" } },
        { { { "LANG", "C" } },
          { "      B --  a-meeting-not~he-year.md  Mon   2MAR26  12:00p        1\n" } },
        { { { "LANG", "C.UTF-8" }, { "RECDIR_NAMES", "8.3" } },
          { "      A --  MAKEFILE       Sun   1MAR26  12:00p        1  No Backup\n",
            "      B --  A-MEET~1.MD    Mon   2MAR26  12:00p        1  No Backup\n",
            "      C --  __BER~1.TXT    Tue   3MAR26  12:00p        1  No Backup\n" } },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir({}, { .directory = dir.path(), .env = c.env, .unset = { "LC_ALL", "LC_CTYPE" } });
        for (const std::string& line : c.lines)
            EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    }
}

static std::string shown_rows(const Screen& rows)
{
    std::string text = "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// On a terminal the marked line is ENTER's whatever its name's width: at 80
// columns a long name is cut to its field (wider by the room of "No Backup",
// which says nothing here), at 120 the field takes it whole,
// and RECDIR_NAMES=8.3 shows the PC's own screen.
TEST(HostNames, LongNameOnTheTerminal)
{
    if (!TmuxTerminal::available())
        GTEST_SKIP() << "tmux is not installed";
    ScratchDir dir;
    const std::string long_name = "a-very-long-name-for-the-meeting-notes.md";
    dir.file("a.txt", base_time);
    dir.file(long_name, base_time + day);
    dir.file("z.txt", base_time + 2 * day);
    const struct {
        int columns, rows;
        std::string setting;
        std::string line_b;
    } cases[] = {
        { 80, 25, "", "      B --  a-very-long-n\u2026g-notes.md  Mon   2MAR26  12:00p        1" },
        { 120, 40, "", "      B --  " + long_name + "  Mon   2MAR26  12:00p        1" },
        { 80, 25, "RECDIR_NAMES=8.3 ", "      B --  A-VERY~1.MD    Mon   2MAR26  12:00p        1  No Backup" },
    };
    for (const auto& c : cases) {
        std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows) + " " + c.setting;
        TmuxTerminal terminal(dir.path(), c.columns, c.rows);
        ASSERT_TRUE(terminal.wait_for_row("$")) << size;
        terminal.command(c.setting + "'" RECDIR_BINARY "'");
        ASSERT_TRUE(terminal.wait_for_row(c.line_b)) << size;
        terminal.keys({ "Up" });
        const std::string marked = "\u2588\u2588\u2588 \u25BA" + c.line_b.substr(5) + " \u25C4 \u2588\u2588\u2588";
        ASSERT_TRUE(terminal.wait_for_screen([&](const Screen& rows) {
            for (const std::string& row : rows)
                if (row.rfind(marked, 0) == 0)
                    return true;
            return false;
        })) << size << shown_rows(terminal.screen());
        terminal.keys({ "Enter" });
        EXPECT_TRUE(terminal.wait_for_row("Command generated ===> WP " + long_name)) << size;
    }
}

// The directory is named for the shell the same way whether a file was found
// or not: with nothing to list, the bare directory part is still quoted.
TEST(AutoSelect, DirectoryPartIsQuotedWhenNothingMatches)
{
    ScratchDir dir;
    dir.directory("my dir");
    dir.directory("$(touch PWNED)");
    dir.file("$(touch PWNED)/A.TXT", base_time);
    struct Case {
        std::string pathname;
        std::string line;
    } cases[] = {
        { "my dir/*.none", "WP 'my dir'/" },
        { "$(touch PWNED)/*.none", "WP '$(touch PWNED)'/" },
        { "$(touch PWNED)/*.TXT", "WP '$(touch PWNED)'/A.TXT" },
        { "no such dir/*.*", "WP 'no such dir'/" },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir({ "-L", c.pathname }, { .directory = dir.path() });
        EXPECT_EQ(run.output, announcement(c.line)) << c.pathname;
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), c.line + "\r\n") << c.pathname;
    }
    EXPECT_FALSE(dir.exists("PWNED"));
}

// A text beyond its width is refused with its message, never shortened, and
// no command file is written.
TEST(Widths, OverlongTextsAreRefused)
{
    ScratchDir dir;
    dir.file("A.TXT", base_time);
    // Longer than any fixed message buffer: the message still shows it whole.
    std::string long_path(5000, 'a');
    struct Case {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        { { "-L", long_path }, "Pathname too long (" + long_path + ")" },
        { { "-L", std::string(998, 'b') + "*" }, "Pathname too long (" + std::string(998, 'b') + "*.*)" },
        { { "-L", "-C" + std::string(256, 'c') }, "Command too long (" + std::string(256, 'c') + ")" },
        { { "-L", "~ABCDEFGHIJKLMN" }, "Pattern too long (~ABCDEFGHIJKLMN)" },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir(c.words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.output, c.message + ". Processing Terminated\n");
    }
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));

    // The longest texts that fit are taken.
    RunResult fits = run_recdir({ "-L", "-C" + std::string(255, 'c'), "~ABCDEFGHIJKLM" }, { .directory = dir.path() });
    EXPECT_EQ(fits.output, announcement(std::string(255, 'c') + " "));
}

// The directory part and the chosen name together must fit the path's width.
TEST(Widths, OverlongPathIsRefused)
{
    ScratchDir dir;
    std::string deep = "d";
    dir.directory(deep);
    for (int i = 0; i < 4; i++) {
        deep += "/" + std::string(200, 'e');
        dir.directory(deep);
    }
    std::string name(200, 'n');
    dir.file(deep + "/" + name, base_time);
    RunResult run = run_recdir({ "-L", deep + "/*.*" }, { .directory = dir.path() });
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output.rfind("Path too long (" + deep + "/", 0), 0u) << run.output;
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}

// A command file that cannot be created ends the run with its message.
TEST(CommandFile, CannotBeCreated)
{
    ScratchDir dir;
    dir.file("A.TXT", base_time);
    dir.directory("RECDIR$$.BAT");
    RunResult run = run_recdir({ "-L" }, { .directory = dir.path() });
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output, "Error Creating output file RECDIR$$.BAT\n");
}

// A write that fails is reported, and the earlier command file stays whole.
TEST(CommandFile, FailedWriteKeepsTheEarlierFile)
{
    ScratchDir dir;
    dir.file("A.TXT", base_time);
    dir.file("RECDIR$$.BAT", base_time, "WP EARLIER.TXT\r\n");
    ScratchDir elsewhere;
    // The limit holds for files only, so the output still reaches the pipe.
    std::string script = "( (cd '" + dir.path() + "' && trap '' XFSZ && ulimit -f 0 && " RECDIR_BINARY " -L); echo $? > '" +
                         elsewhere / "code" + "' ) | cat > '" + elsewhere / "out" + "'";
    ASSERT_EQ(system(script.c_str()), 0);
    EXPECT_EQ(elsewhere.read("code"), "2\n");
    EXPECT_EQ(elsewhere.read("out"), announcement("WP A.TXT") + "Error writing output file RECDIR$$.BAT\n");
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP EARLIER.TXT\r\n");
}
