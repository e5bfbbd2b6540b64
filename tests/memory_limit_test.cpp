// The real binary under a limit of address space (ulimit -v), over large directories.
#include "support/fixture.h"
#include "support/terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool under_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
const bool under_sanitizer = true;
#else
const bool under_sanitizer = false;
#endif
#else
const bool under_sanitizer = false;
#endif

const time_t old_time = local_time(2025, 6, 1);
const time_t new_time = local_time(2026, 3, 1);

// count files in dir/many, all but one hard links of a few old files (one
// inode keeps at most some 65,000 links on ext4), and many/newest.txt.
void make_many_files(const ScratchDir& dir, int count)
{
    dir.directory("many");
    std::string seed;
    for (int i = 0, seeds = 0; i < count - 1; i++) {
        std::string name = dir / ("many/file" + std::to_string(i) + ".txt");
        if (seed.empty() || link(seed.c_str(), name.c_str()) != 0) {
            ASSERT_TRUE(seed.empty() || errno == EMLINK) << name;
            seed = dir / ("many/seed" + std::to_string(seeds++) + ".txt");
            dir.file("many/seed" + std::to_string(seeds - 1) + ".txt", old_time);
            ASSERT_EQ(link(seed.c_str(), name.c_str()), 0) << name;
        }
    }
    dir.file("many/newest.txt", new_time);
}

struct LimitedRun {
    int exit_code;
    std::string output;
    std::string error;
    bool command_file;
};

// Runs recdir with the words in dir, standard input from the text, under a
// limit of address space in KiB (0: none).
LimitedRun run_limited(const ScratchDir& dir, const std::string& words, const std::string& input, long limit_kib)
{
    ScratchDir aside;
    aside.file("in", old_time, input);
    unlink((dir / "RECDIR$$.BAT").c_str());
    std::string limit = limit_kib > 0 ? "ulimit -v " + std::to_string(limit_kib) + " && " : "";
    std::string script = "(cd '" + dir.path() + "' && " + limit + "exec '" RECDIR_BINARY "' " + words + ") <'" +
                         aside / "in" + "' >'" + aside / "out" + "' 2>'" + aside / "err" + "'";
    int status = system(script.c_str());
    LimitedRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = aside.read("out");
    run.error = aside.read("err");
    run.command_file = dir.exists("RECDIR$$.BAT");
    return run;
}

// Whether the program starts at all under the limit: below that, the loader
// refuses it before it runs.
bool starts_under(long limit_kib)
{
    ScratchDir dir;
    return run_limited(dir, "--version", "", limit_kib).exit_code == 0;
}

struct Words {
    const char* words;
    const char* keys;
};

const Words shown_or_not[] = {
    { "-L many/", "" },
    { "many/", "O" },  // the newest, at the bottom of a full list
};

// From limits too small to hold the search (but not to start the program) to
// one that holds it with room to spare, each run either gives exactly what it
// gives without a limit, or says that memory ran short: exit code 2, that
// line alone on standard error, no more output than before the search, and
// no command file. Never an abort. With the list shown, the banner is already
// out when the search runs.
class MemoryLimits : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(MemoryLimits, EveryRunListsExactlyOrEndsShortOfMemory)
{
    if (under_sanitizer)
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit of address space";
    const long limits_mib[] = { 6, 8, 12, 16, 24, 32, 48, 64, 128, 200, 256 };
    const long roomy_mib = 256;
    const int file_count = std::get<0>(GetParam());
    const Words& c = shown_or_not[std::get<1>(GetParam())];
    ScratchDir dir;
    make_many_files(dir, file_count);
    LimitedRun free_run = run_limited(dir, c.words, c.keys, 0);
    ASSERT_EQ(free_run.exit_code, 0) << c.words;
    ASSERT_NE(free_run.output.find("Command generated ===> WP many/newest.txt\n"), std::string::npos);
    bool ran_short = false;
    for (long mib : limits_mib) {
        if (!starts_under(mib * 1024))
            continue;
        LimitedRun run = run_limited(dir, c.words, c.keys, mib * 1024);
        std::string what = std::string(c.words) + " under " + std::to_string(mib) + " MiB";
        if (mib == roomy_mib) {
            EXPECT_EQ(run.exit_code, 0) << what << ": " << run.error;
        }
        if (run.exit_code == 0) {
            EXPECT_EQ(run.output, free_run.output) << what;
            EXPECT_EQ(run.error, "") << what;
            EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP many/newest.txt\r\n") << what;
            continue;
        }
        ran_short = true;
        EXPECT_EQ(run.exit_code, 2) << what;
        EXPECT_EQ(run.error, "recdir: not enough memory to read many/\n") << what;
        EXPECT_EQ(free_run.output.compare(0, run.output.size(), run.output), 0) << what << ": " << run.output;
        EXPECT_EQ(run.output.find("Command generated"), std::string::npos) << what;
        EXPECT_FALSE(run.command_file) << what;
    }
    // The smallest limits that start the program cannot hold the names of the
    // largest directory: its failure is seen, not only its success.
    if (file_count >= 200000) {
        EXPECT_TRUE(ran_short);
    }
}

// On a terminal the banner is out when the search runs short: the message
// follows it, and the terminal's settings are as they were found.
TEST(MemoryLimitOnTerminal, MessageFollowsTheBannerAndTheTerminalIsAsFound)
{
    if (under_sanitizer)
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit of address space";
    if (!TmuxTerminal::available())
        GTEST_SKIP() << "tmux is missing";
    long limit_kib = 0;
    for (long mib : { 6, 8, 12 })
        if (limit_kib == 0 && starts_under(mib * 1024))
            limit_kib = mib * 1024;
    ASSERT_NE(limit_kib, 0) << "the program does not start under 12 MiB";
    ScratchDir dir;
    make_many_files(dir, 30000);
    TmuxTerminal terminal(dir.path());
    terminal.command("stty -g >before; (ulimit -v " + std::to_string(limit_kib) + " && exec '" RECDIR_BINARY
                     "' 'many/*.*'); echo \"code $?\"; stty -g >after");
    ASSERT_TRUE(terminal.wait_for_row("code 2")) << terminal.shown();
    Screen screen = terminal.screen();
    auto banner = std::find(screen.begin(), screen.end(), "RECDIR   " RECDIR_VERSION);
    auto message = std::find(screen.begin(), screen.end(), "recdir: not enough memory to read many/");
    EXPECT_TRUE(banner < message && message != screen.end()) << terminal.shown();
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_EQ(dir.read("before"), dir.read("after"));
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Files, MemoryLimits,
                         ::testing::Combine(::testing::Values(1000, 30000, 200000), ::testing::Values(0, 1)));

} // namespace
