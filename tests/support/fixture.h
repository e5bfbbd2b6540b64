// Test fixtures: scratch directories with files of chosen times, and runs of the real binary.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Creates (or rewrites) a file relative to the directory with the given
    // content and modification time (seconds since the epoch, UTC).
    void file(const std::string& name, time_t mtime, const std::string& content = "x") const;
    void directory(const std::string& name) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

// Local time as seconds since the epoch, for fixtures whose listed times must be exact.
// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

time_t local_time(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

struct RunResult {
    int exit_code = -1;     // the exit status, or 128 + signal
    std::string output;     // standard output
    std::string errors;     // standard error
};

struct RunOptions {
    std::string directory;                       // working directory
    std::map<std::string, std::string> env;      // set on top of a clean environment
    std::vector<std::string> unset;              // removed from it
    std::string input;                           // standard input; /dev/null when empty
    unsigned user = 0;                           // when not 0, the run's user and group (a root test only)
};

// Runs the real recdir binary with the words and waits for it.
RunResult run_recdir(const std::vector<std::string>& words, const RunOptions& options);
