// Test fixtures over real directories and the real binary.
#include "support/fixture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds temporary file trees with fixed times and runs the program under test in a child process,
// collecting its exit status and both output streams. A test fills a ScratchDir, passes its path
// as the working directory to run_recdir, then reads back what the run left there. The directory
// lives exactly as long as its object, so a run must be over before the object goes.
extern char** environ;

ScratchDir::ScratchDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/recdir-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern itself, so path_ can be set only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// chmod follows a link, so a link is removed as it stands: the file it leads
// to may be the program under test.
static int remove_entry(const char* path, const struct stat*, int type, struct FTW*)
{
    if (type != FTW_SL && type != FTW_SLN)
        chmod(path, 0700);
    return remove(path);
}

ScratchDir::~ScratchDir()
{
    // FTW_DEPTH reports a folder after its contents, so remove finds it empty; FTW_PHYS keeps the
    // walk from following links out of the tree.
    nftw(path_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void ScratchDir::file(const std::string& name, time_t mtime, const std::string& content) const
{
    std::string full = *this / name;
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << content;
    // Closed before the times are set: a buffered write flushed later would move the modification
    // time to now.
    out.close();
    struct timespec times[2] = { { mtime, 0 }, { mtime, 0 } };
    if (utimensat(AT_FDCWD, full.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("utimensat failed: " + full);
}

void ScratchDir::directory(const std::string& name) const
{
    mkdir((*this / name).c_str(), 0755);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ScratchDir::read(const std::string& name) const
{
    return read_file(*this / name);
}

bool ScratchDir::exists(const std::string& name) const
{
    struct stat st;
    // lstat looks at the entry itself, so a link counts as existing even when its target is gone.
    return lstat((*this / name).c_str(), &st) == 0;
}

time_t local_time(int year, int month, int day, int hour, int minute, int second)
{
    struct tm parts = {};
    // struct tm counts years from 1900 and months from 0: December 2026 becomes 126 and 11.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // With -1, mktime works out itself whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    return mktime(&parts);
}

RunResult run_recdir(const std::vector<std::string>& words, const RunOptions& options)
{
    std::map<std::string, std::string> env;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        size_t eq = entry.find('=');
        if (eq != std::string::npos)
            env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    // Names are removed before the new values go in, so a name given in both unset and env ends up
    // set.
    for (const auto& name : options.unset)
        env.erase(name);
    for (const auto& [name, value] : options.env)
        env[name] = value;
    std::vector<std::string> env_text;
    for (const auto& [name, value] : env)
        env_text.push_back(name + "=" + value);

    // The pointers borrow the text of words and env_text, so neither may change before the exec.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(RECDIR_BINARY));
    for (const auto& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : env_text)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out_pipe[2];
    int in_pipe[2];
    int error_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(in_pipe) != 0 || pipe(error_pipe) != 0)
        throw std::runtime_error("pipe failed");
    pid_t child = fork();
    if (child == 0) {
        dup2(in_pipe[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(error_pipe[1], STDERR_FILENO);
        // The child must drop its copy of the input pipe's write end too, or it would never see
        // the end of its own input.
        for (int fd : { in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], error_pipe[0], error_pipe[1] })
            close(fd);
        if (!options.directory.empty() && chdir(options.directory.c_str()) != 0)
            _exit(127);
        // The program is opened before the user changes: its folder need not be the user's to reach.
        int program = open(argv[0], O_RDONLY | O_CLOEXEC);
        // The user changes last: once setuid has given up root, the groups could no longer be
        // changed.
        if (options.user != 0 && (setgroups(0, nullptr) != 0 || setgid(options.user) != 0 || setuid(options.user) != 0))
            _exit(126);
        fexecve(program, argv.data(), envp.data());
        _exit(127);
    }
    // With the parent's write ends closed, reading reaches end of file when the child's side
    // closes.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(error_pipe[1]);
    std::string input = options.input;
    size_t sent = 0;
    while (sent < input.size()) {
        ssize_t n = write(in_pipe[1], input.data() + sent, input.size() - sent);
        if (n <= 0)
            break;
        sent += (size_t)n;
    }
    // Closing marks the end of input; with an empty input the child meets it at its first read.
    close(in_pipe[1]);

    RunResult result;
    // Both streams are polled together, so the child cannot block on one full pipe while the other
    // is being waited for.
    struct pollfd streams[2] = { { out_pipe[0], POLLIN, 0 }, { error_pipe[0], POLLIN, 0 } };
    std::string* texts[2] = { &result.output, &result.errors };
    char buffer[4096];
    for (int open_streams = 2; open_streams > 0;) {
        if (poll(streams, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int k = 0; k < 2; k++) {
            if (streams[k].fd < 0 || streams[k].revents == 0)
                continue;
            ssize_t n = read(streams[k].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n > 0) {
                texts[k]->append(buffer, (size_t)n);
                continue;
            }
            close(streams[k].fd);
            // poll skips a negative descriptor, so the finished stream keeps its place while the
            // other is drained.
            streams[k].fd = -1;
            open_streams--;
        }
    }
    // Still shown where it went before, so that a sanitizer's report reaches the test's log.
    if (!result.errors.empty())
        fwrite(result.errors.data(), 1, result.errors.size(), stderr);
    int status = 0;
    waitpid(child, &status, 0);
    // A run ended by SIGTERM, signal 15, gives 143, as a shell would report it.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
