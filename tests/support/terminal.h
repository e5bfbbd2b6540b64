// Terminals for runs of the real binary: a tmux window with a shell in it, or
// a pseudo-terminal with recdir itself on it, 80 x 25 unless told otherwise and driven alike.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

using Screen = std::vector<std::string>;

class Terminal {
public:
    virtual ~Terminal() = default;

    // Keys by tmux's names: "Up", "Down", "Enter", "Escape", "C-c", "C-z",
    // or a character for itself.
    virtual void keys(const std::vector<std::string>& names) = 0;

    // What the terminal has shown: its rows, or every byte written to it.
    virtual std::string shown() = 0;

    virtual void resize(int columns, int rows) = 0;

    // True once the program on the terminal reads keys one at a time.
    bool reads_keys();

    // Polls until wanted holds; false when it did not within the wait.
    bool wait_for(const std::function<bool()>& wanted,
                  std::chrono::milliseconds wait = std::chrono::seconds(5));

protected:
    virtual std::string tty_path() = 0;
};

// A tmux server of its own, with one window (80 x 25 unless given) running
// sh in a directory in a UTF-8 locale, and the keys and screen reads going to it.
// The binary under test is first on the shell's PATH: a command line names it
// `recdir`, and what the shell shows of it (the line typed, the report of a
// stopped job) has the same length wherever the tree lies.
class TmuxTerminal : public Terminal {
public:
    explicit TmuxTerminal(const std::string& directory, int columns = 80, int rows = 25);
    ~TmuxTerminal() override;  // the server leaves its socket behind
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    static bool available();

    void keys(const std::vector<std::string>& names) override;
    std::string shown() override;
    void resize(int columns, int rows) override;

    // Types a shell command line and ENTER.
    void command(const std::string& line);
    // Sends bytes to the window as typed, escapes and all (a mouse's reports).
    void type(const std::string& bytes);
    // The window's mouse reporting: button tracking (1000) and the SGR form
    // (1006), "1" or "0" each: "11" when both are on.
    std::string mouse_modes();
    Screen screen();
    bool cursor_visible();
    std::string title();
    // Writes to the window behind the run's back, as another program on the
    // same terminal would; false when it could not.
    bool scribble(const std::string& bytes);
    // The process that the shell in the window runs now, or 0.
    pid_t shell_child();

    bool wait_for_screen(const std::function<bool(const Screen&)>& wanted);
    bool wait_for_screen(const Screen& expected);
    bool wait_for_row(const std::string& text);
    bool wait_for_cursor(bool visible);

protected:
    std::string tty_path() override;

private:
    std::string tmux(const std::vector<std::string>& words);

    std::string socket_;
    std::string socket_path_;
    int rows_;
};

struct PtyRun {
    std::vector<std::string> words;
    std::string directory;
    std::map<std::string, std::string> env;  // set on top of this process's
    std::string output_file;                 // takes standard output when given
};

// The real binary started on a pseudo-terminal of 80 x 25, its own
// controlling terminal; ended with SIGKILL if it still runs at the end.
class PtyTerminal : public Terminal {
public:
    explicit PtyTerminal(const PtyRun& run);
    ~PtyTerminal() override;
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    void keys(const std::vector<std::string>& names) override;
    std::string shown() override;
    void resize(int columns, int rows) override;

    // The exit status (128 + signal when a signal ended it) once the run
    // ends, or -1 when it did not end within the wait.
    int exit_code(std::chrono::milliseconds wait = std::chrono::seconds(20));

protected:
    std::string tty_path() override;

private:
    void take_output(int wait_ms);

    int master_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string output_;
};
