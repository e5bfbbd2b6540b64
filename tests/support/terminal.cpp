// Terminals for runs of the real binary: a tmux window with a shell in it, or a pseudo-terminal with recdir on it.
#include "support/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Drives a program on a terminal in two ways. TmuxTerminal turns each action or question into one
// or more short tmux client commands sent to a private server, and reads the answers from their
// output; PtyTerminal holds the master side of a pseudo-terminal and exchanges raw bytes with the
// program. Both supply tty_path, through which the shared reads_keys looks at the line settings.
// Since the program runs on its own schedule, the waiting methods poll until a state appears
// instead of assuming that a key has already taken effect.
extern char** environ;

namespace {

enum { ROWS = 25, COLUMNS = 80 };

// Makes the null-terminated array that the exec calls expect. The pointers lead into texts, which
// must outlive the result and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> all;
    for (std::string& text : texts)
        all.push_back(text.data());
    all.push_back(nullptr);
    return all;
}

// Runs tmux with the words in a UTF-8 locale, outside any tmux of the caller;
// its exit status, or -1.
int run_tmux(const std::vector<std::string>& words, std::string* output)
{
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        // LC_ALL and the other LC_ variables would win over LANG, so they go before LANG is set
        // below. Dropping TMUX keeps the client from taking itself for one nested in the caller's
        // session.
        if (entry.rfind("TMUX", 0) != 0 && entry.rfind("LC_", 0) != 0 && entry.rfind("LANG=", 0) != 0)
            env_text.push_back(entry);
    }
    env_text.push_back("LANG=C.UTF-8");
    std::vector<std::string> argv_text = {"tmux"};
    argv_text.insert(argv_text.end(), words.begin(), words.end());
    std::vector<char*> envp = pointers(env_text);
    std::vector<char*> argv = pointers(argv_text);

    int out[2];
    if (pipe(out) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execvpe("tmux", argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held this write end, the read loop could never reach end of file.
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        output->append(buffer, (size_t)n);
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A tmux that could not be started gives 127 from the child; one ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string without_line_end(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The process number separates test programs running at the same time, the counter the terminals
// within one: process 4321 gets recdir-test-4321-0, then recdir-test-4321-1.
std::string next_socket()
{
    static int made = 0;
    return "recdir-test-" + std::to_string(getpid()) + "-" + std::to_string(made++);
}

// The bytes a terminal sends for the keys of tmux's names that the tests use.
std::string key_bytes(const std::string& name)
{
    static const std::map<std::string, std::string> named = {
        {"Up", "\033[A"}, {"Down", "\033[B"}, {"Enter", "\r"}, {"Escape", "\033"},
        {"C-c", "\003"},  {"C-z", "\032"},    {"Space", " "},  {"Tab", "\t"},
    };
    auto found = named.find(name);
    // A name outside the table is sent as its own characters: right for "a", while "PageUp" would
    // arrive as six letters.
    return found != named.end() ? found->second : name;
}

}  // namespace

bool Terminal::reads_keys()
{
    int fd = open(tty_path().c_str(), O_RDONLY | O_NOCTTY);
    struct termios settings = {};
    // ICANON is off when input is delivered without waiting for a whole line. A terminal that
    // cannot be opened or queried counts as not reading keys.
    bool raw = fd >= 0 && tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ICANON) == 0;
    if (fd >= 0)
        close(fd);
    return raw;
}

// The condition is tested before the first sleep, so a state already reached costs no delay. The
// time limit is checked only between tests, so a slow condition can run past it.
bool Terminal::wait_for(const std::function<bool()>& wanted, std::chrono::milliseconds wait)
{
    auto give_up = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < give_up) {
        if (wanted())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TmuxTerminal::TmuxTerminal(const std::string& directory, int columns, int rows)
    : socket_(next_socket()), rows_(rows)
{
    std::string binary = RECDIR_BINARY;
    std::string binary_directory = binary.substr(0, binary.rfind('/'));
    // The folder is put in single quotes, while "$PATH" is left for the shell that starts this
    // command to expand. The fixed PS1 gives the tests a known prompt to wait for.
    tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-c", directory,
          "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 TERM=xterm-256color PATH='" + binary_directory +
              "':\"$PATH\" PS1='$ ' sh"});
    // The server is asked for the socket's full path, which the destructor needs to unlink it.
    socket_path_ = without_line_end(tmux({"display", "-p", "#{socket_path}"}));
}

// The window's shell has ended, and written what it writes on its way out
// (a history file), before the test removes the folders it was given.
TmuxTerminal::~TmuxTerminal()
{
    // The shell's number has to be read while the server can still answer. An empty answer becomes
    // 0, and the wait below is then skipped.
    pid_t shell = std::atoi(without_line_end(tmux({"display", "-p", "#{pane_pid}"})).c_str());
    tmux({"kill-server"});
    if (!socket_path_.empty())
        unlink(socket_path_.c_str());
    // Signal 0 only asks whether the process exists; ESRCH means it is gone. The wait gives up
    // after the default five seconds.
    if (shell > 0)
        wait_for([&] { return kill(shell, 0) != 0 && errno == ESRCH; });
}

bool TmuxTerminal::available()
{
    std::string version;
    return run_tmux({"-V"}, &version) == 0;
}

void TmuxTerminal::keys(const std::vector<std::string>& names)
{
    std::vector<std::string> words = {"send-keys"};
    words.insert(words.end(), names.begin(), names.end());
    tmux(words);
}

std::string TmuxTerminal::shown()
{
    return tmux({"capture-pane", "-p"});
}

void TmuxTerminal::resize(int columns, int rows)
{
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
    // screen() sizes its result by rows_, so it must follow the window.
    rows_ = rows;
}

void TmuxTerminal::command(const std::string& line)
{
    // -l types the text literally, so a line that happens to be a key's name is not turned into
    // that key. Enter needs a command of its own because -l would type its letters.
    tmux({"send-keys", "-l", line});
    tmux({"send-keys", "Enter"});
}

void TmuxTerminal::type(const std::string& bytes)
{
    tmux({"send-keys", "-l", bytes});
}

std::string TmuxTerminal::mouse_modes()
{
    return without_line_end(tmux({"display", "-p", "#{mouse_standard_flag}#{mouse_sgr_flag}"}));
}

Screen TmuxTerminal::screen()
{
    Screen rows;
    std::istringstream text(shown());
    for (std::string row; std::getline(text, row);)
        rows.push_back(row);
    // Missing rows are added as empty ones and extra rows dropped, so the result can be compared
    // directly with an expected screen of the window's height.
    rows.resize((size_t)rows_);
    return rows;
}

bool TmuxTerminal::cursor_visible()
{
    return tmux({"display", "-p", "#{cursor_flag}"}) == "1\n";
}

std::string TmuxTerminal::title()
{
    return tmux({"display", "-p", "#{pane_title}"});
}

// Goes in at the program's end of the terminal, so tmux takes the bytes as output to display,
// whereas type() sends them as input. A partial write counts as failure.
bool TmuxTerminal::scribble(const std::string& bytes)
{
    int fd = open(tty_path().c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0)
        return false;
    ssize_t written = write(fd, bytes.data(), bytes.size());
    close(fd);
    return written == (ssize_t)bytes.size();
}

// The kernel lists the shell's children in this file and the first is taken. A stopped job is
// still a child, so it is returned too; an empty list leaves 0.
pid_t TmuxTerminal::shell_child()
{
    std::string shell = without_line_end(tmux({"display", "-p", "#{pane_pid}"}));
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

bool TmuxTerminal::wait_for_screen(const std::function<bool(const Screen&)>& wanted)
{
    return wait_for([&] { return wanted(screen()); });
}

bool TmuxTerminal::wait_for_screen(const Screen& expected)
{
    // The whole screen must be equal, its number of rows included.
    return wait_for_screen([&](const Screen& rows) { return rows == expected; });
}

bool TmuxTerminal::wait_for_row(const std::string& text)
{
    return wait_for_screen([&](const Screen& rows) {
        // The whole row must match: waiting for "rc=0" is not satisfied by the typed command line
        // that contains "rc=$?".
        for (const std::string& row : rows)
            if (row == text)
                return true;
        return false;
    });
}

bool TmuxTerminal::wait_for_cursor(bool visible)
{
    return wait_for([&] { return cursor_visible() == visible; });
}

std::string TmuxTerminal::tty_path()
{
    return without_line_end(tmux({"display", "-p", "#{pane_tty}"}));
}

std::string TmuxTerminal::tmux(const std::vector<std::string>& words)
{
    // -L picks this object's own server, and /dev/null as the configuration keeps the user's
    // settings out. The exit status is dropped, so callers judge by the text alone.
    std::vector<std::string> all = {"-L", socket_, "-f", "/dev/null"};
    all.insert(all.end(), words.begin(), words.end());
    std::string output;
    run_tmux(all, &output);
    return output;
}

PtyTerminal::PtyTerminal(const PtyRun& run)
{
    std::vector<std::string> argv_text = {RECDIR_BINARY};
    argv_text.insert(argv_text.end(), run.words.begin(), run.words.end());
    std::vector<char*> argv = pointers(argv_text);

    struct winsize size = {};
    size.ws_row = ROWS;
    size.ws_col = COLUMNS;
    // In the child, forkpty makes the new terminal the controlling one and connects standard
    // input, output and error to it.
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ != 0)
        return;
    // This runs in the child, so the test's own environment stays as it is.
    for (const auto& [name, value] : run.env)
        setenv(name.c_str(), value.c_str(), 1);
    if (chdir(run.directory.c_str()) != 0)
        _exit(127);
    if (!run.output_file.empty()) {
        int out = open(run.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Only standard output moves to the file; keys still come from the terminal and errors
        // still go to it.
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0)
            _exit(127);
        close(out);
    }
    execve(argv[0], argv.data(), environ);
    _exit(127);
}

PtyTerminal::~PtyTerminal()
{
    // Once exit_code has reaped the child, its number may belong to another process, so it is not
    // signalled again.
    if (child_ > 0 && !ended_) {
        kill(child_, SIGKILL);
        waitpid(child_, &status_, 0);
    }
    if (master_ >= 0)
        close(master_);
}

void PtyTerminal::keys(const std::vector<std::string>& names)
{
    std::string bytes;
    for (const std::string& name : names)
        bytes += key_bytes(name);
    if (master_ >= 0 && write(master_, bytes.data(), bytes.size()) != (ssize_t)bytes.size())
        return;  // the run sees fewer keys, and the test what it does then
}

// Returns all bytes since the start, escape sequences included, not the current picture of the
// screen.
std::string PtyTerminal::shown()
{
    take_output(0);
    return output_;
}

void PtyTerminal::resize(int columns, int rows)
{
    struct winsize size = {};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)columns;
    // The kernel tells the terminal's foreground processes of a changed size with SIGWINCH.
    ioctl(master_, TIOCSWINSZ, &size);
}

// Takes what the run wrote, so that it never waits on a full terminal.
void PtyTerminal::take_output(int wait_ms)
{
    if (master_ < 0)
        return;
    struct pollfd ready = {master_, POLLIN, 0};
    while (poll(&ready, 1, wait_ms) > 0) {
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return;  // the run's side is closed
        output_.append(buffer, (size_t)n);
        // Only the first poll may wait; after that the loop takes what is already there and
        // returns.
        wait_ms = 0;
    }
}

int PtyTerminal::exit_code(std::chrono::milliseconds wait)
{
    if (child_ < 0)
        return -1;
    auto give_up = std::chrono::steady_clock::now() + wait;
    while (!ended_ && std::chrono::steady_clock::now() < give_up) {
        // Draining also paces the loop: it waits up to 50 ms for output before the child is
        // checked again. WNOHANG then returns 0 while the child runs, so ended_ stays false.
        take_output(50);
        ended_ = waitpid(child_, &status_, WNOHANG) == child_;
    }
    if (!ended_)
        return -1;
    // The status is kept, so later calls answer at once. A run killed by signal 9 gives 137.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

std::string PtyTerminal::tty_path()
{
    char* name = master_ >= 0 ? ptsname(master_) : nullptr;
    // An empty path cannot be opened, so reads_keys() answers false.
    return name != nullptr ? name : "";
}
