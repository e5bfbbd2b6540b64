// The real binary with broken standard descriptors, hostile limits and signals, and command files it must not replace.
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const time_t file_time = local_time(2026, 3, 1);
const std::string recdir = std::string("'") + RECDIR_BINARY + "'";

int wait_status(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs recdir -L in dir with standard output on out_fd and standard error
// into the file error_path; environment additions as "NAME=value".
int run_with_output(const ScratchDir& dir, int out_fd, const std::string& error_path,
                    const std::vector<std::string>& env = {})
{
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.path().c_str()) != 0)
            _exit(126);
        int error = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out_fd, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        for (const std::string& setting : env)
            putenv(const_cast<char*>(setting.c_str()));
        execl(RECDIR_BINARY, RECDIR_BINARY, "-L", (char*)nullptr);
        _exit(127);
    }
    return wait_status(child);
}

std::vector<std::string> names_in(const ScratchDir& dir)
{
    std::vector<std::string> names;
    DIR* listing = opendir(dir.path().c_str());
    while (dirent* entry = readdir(listing))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.push_back(entry->d_name);
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

mode_t mode_of(const std::string& path)
{
    struct stat st = {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Standard output that cannot be written fails the run with exit code 2 and
// one line on standard error; the command file is written all the same.
TEST(OutputFailures, UnwritableStandardOutputIsReported)
{
    struct Case {
        const char* what;
        std::string error;
    } cases[] = {
        {"full", "recdir: write error: No space left on device\n"},
        {"closed pipe", "recdir: write error: Broken pipe\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        ScratchDir aside;
        dir.file("A.TXT", file_time);
        int out = -1;
        int ends[2] = {-1, -1};
        if (std::string(c.what) == "full") {
            out = open("/dev/full", O_WRONLY);
        } else {
            ASSERT_EQ(pipe(ends), 0);
            close(ends[0]);
            out = ends[1];
        }
        int code = run_with_output(dir, out, aside / "err");
        close(out);
        EXPECT_EQ(code, 2) << c.what;
        EXPECT_EQ(aside.read("err"), c.error) << c.what;
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP A.TXT\r\n") << c.what;
        EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "RECDIR$$.BAT"})) << c.what;
    }
}

// A run started with standard descriptors closed gets /dev/null in their
// place: the command file never takes one of them.
TEST(OutputFailures, ClosedStandardDescriptors)
{
    for (const char* closing : {">&-", ">&- <&-", ">&- <&- 2>&-", "<&- 2>&-"}) {
        ScratchDir dir;
        dir.file("A.TXT", file_time);
        dir.file("WP", file_time - 100, "important\n");
        std::string script = "cd '" + dir.path() + "' && " + recdir + " -L " + closing;
        int status = system(script.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 0) << closing;
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP A.TXT\r\n") << closing;
        EXPECT_EQ(dir.read("WP"), "important\n") << closing;
    }
}

// The file size limit makes the write fail, reported as any failed write; the
// temporary is gone and the earlier file stays.
TEST(OutputFailures, FileSizeLimitIsAFailedWrite)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer's start-up writes a file and is ended by the limit before main";
#endif
    ScratchDir dir;
    ScratchDir aside;
    dir.file("A.TXT", file_time);
    dir.file("RECDIR$$.BAT", file_time, "WP EARLIER.TXT\r\n");
    // The limit holds for files only, so the output still reaches the pipe.
    std::string script = "( (cd '" + dir.path() + "' && ulimit -f 0 && " + recdir + " -L); echo $? > '" +
                         aside / "code" + "' ) | cat > '" + aside / "out" + "'";
    ASSERT_EQ(system(script.c_str()), 0);
    EXPECT_EQ(aside.read("code"), "2\n");
    EXPECT_EQ(aside.read("out"), "Command generated ===> WP A.TXT\n\nError writing output file RECDIR$$.BAT\n");
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP EARLIER.TXT\r\n");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "RECDIR$$.BAT"}));
}

// An ending signal that arrives while the temporary is being written removes
// it, and the run ends by that signal.
TEST(OutputFailures, EndingSignalRemovesTheTemporary)
{
#if RECDIR_BINARY_STATIC
    GTEST_SKIP() << "a statically linked recdir loads no preloaded library; the sanitizer builds link it dynamically";
#endif
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        ScratchDir dir;
        ScratchDir aside;
        dir.file("A.TXT", file_time);
        dir.file("RECDIR$$.BAT", file_time, "WP EARLIER.TXT\r\n");
        int out = open("/dev/null", O_WRONLY);
        int code = run_with_output(dir, out, aside / "err",
                                   {"LD_PRELOAD=" RECDIR_TEST_HELPERS "/signal_on_fchmod.so",
                                    "RAISE_ON_FCHMOD=" + std::to_string(number),
                                    "ASAN_OPTIONS=verify_asan_link_order=0"});
        close(out);
        EXPECT_EQ(code, 128 + number);
        EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "RECDIR$$.BAT"})) << number;
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP EARLIER.TXT\r\n");
    }
}

// As on DOS, a read-only command file (no owner write bit) is not replaced,
// whoever runs; a replaced file keeps its mode.
TEST(CommandFileModes, ReadOnlyStaysAndModesAreKept)
{
    struct Case {
        mode_t mode;
        int code;
        std::string output;
        std::string content;
    } cases[] = {
        {0444, 2, "Error Creating output file RECDIR$$.BAT\n", "WP EARLIER.TXT\r\n"},
        {0466, 2, "Error Creating output file RECDIR$$.BAT\n", "WP EARLIER.TXT\r\n"},
        {0640, 0, "Command generated ===> WP A.TXT\n\n", "WP A.TXT\r\n"},
        {0600, 0, "Command generated ===> WP A.TXT\n\n", "WP A.TXT\r\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.file("A.TXT", file_time);
        dir.file("RECDIR$$.BAT", file_time, "WP EARLIER.TXT\r\n");
        chmod((dir / "RECDIR$$.BAT").c_str(), c.mode);
        RunResult run = run_recdir({"-L"}, {.directory = dir.path()});
        EXPECT_EQ(run.exit_code, c.code) << std::oct << c.mode;
        EXPECT_EQ(run.output, c.output) << std::oct << c.mode;
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), c.content) << std::oct << c.mode;
        EXPECT_EQ(mode_of(dir / "RECDIR$$.BAT"), c.mode);
    }
}

// In a directory where no temporary can be made nothing is written: even the
// user's own writable command file stays whole, and none is created.
TEST(CommandFileModes, UnwritableDirectoryLeavesTheFileAlone)
{
    bool as_root = geteuid() == 0;
    std::string user = as_root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    ScratchDir dir;
    ScratchDir aside;
    dir.file("A.TXT", file_time);
    dir.file("RECDIR$$.BAT", file_time, "WP EARLIER.TXT and more than the new line\r\n");
    chmod((dir / "RECDIR$$.BAT").c_str(), 0644);
    if (as_root) {
        ASSERT_EQ(chown((dir / "RECDIR$$.BAT").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(aside.path().c_str(), 0777), 0);
    } else {
        chmod(dir.path().c_str(), 0555);
    }
    std::string script = "cd '" + dir.path() + "' && " + user + recdir + " -L > '" + aside / "out" + "'; echo $? > '" +
                         aside / "code" + "'";
    ASSERT_EQ(system(script.c_str()), 0);
    EXPECT_EQ(aside.read("code"), "2\n");
    EXPECT_EQ(aside.read("out"), "Error Creating output file RECDIR$$.BAT\n");
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP EARLIER.TXT and more than the new line\r\n");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT", "RECDIR$$.BAT"}));

    unlink((dir / "RECDIR$$.BAT").c_str());
    ASSERT_EQ(system(script.c_str()), 0);
    EXPECT_EQ(aside.read("code"), "2\n");
    EXPECT_EQ(aside.read("out"), "Error Creating output file RECDIR$$.BAT\n");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"A.TXT"}));
    chmod(dir.path().c_str(), 0755);
}

}  // namespace
