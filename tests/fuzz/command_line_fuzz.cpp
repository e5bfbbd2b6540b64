// The command line as the output phase builds it, from any name, any directory
// typed before it and a command word of plain bytes, run by sh, bash, zsh and
// fish (each shell present, zsh and bash with the options users set that
// expand the most): every one runs the command alone and hands it the word
// and then the path, byte for byte, behind "./" when it begins with '-'.
// Input: a flags byte, then the word, the name and the directory, separated
// by NULs.
#include "fuzz_check.h"
#include "command_path_parts.h"
#include "platform_limits.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Shell {
    const char* path;
    std::vector<std::string> switches;  // before -c
};

const Shell all_shells[] = {
    { "/bin/sh", {} },
    { "/usr/bin/bash", { "--norc", "--noprofile", "-O", "extglob" } },
    { "/usr/bin/zsh", { "-f", "-o", "rcquotes", "-o", "magicequalsubst", "-o", "extendedglob" } },
    { "/usr/bin/fish", { "--no-config" } },
};

// A scratch directory holding bin/show, a link to the argument printer, and
// here/, the empty current directory of every run: a typed directory there
// names nothing, so the line keeps it as typed.
struct World {
    std::string top;
    std::vector<const Shell*> shells;
};

std::string world_top;

void remove_world()
{
    std::error_code ignored;
    std::filesystem::remove_all(world_top, ignored);
}

const World& world()
{
    static const World made = [] {
        World w;
        char pattern[] = "/tmp/recdir-command-line.XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern) != nullptr);
        w.top = pattern;
        world_top = w.top;
        FUZZ_CHECK(mkdir((w.top + "/bin").c_str(), 0755) == 0);
        FUZZ_CHECK(mkdir((w.top + "/here").c_str(), 0755) == 0);
        FUZZ_CHECK(symlink(RECDIR_PRINT_ARGUMENTS, (w.top + "/bin/show").c_str()) == 0);
        FUZZ_CHECK(chdir((w.top + "/here").c_str()) == 0);
        for (const Shell& shell : all_shells)
            if (access(shell.path, X_OK) == 0)
                w.shells.push_back(&shell);
        FUZZ_CHECK(!w.shells.empty());
        std::atexit(remove_world);
        return w;
    }();
    return made;
}

// Runs shell -c line in the scratch world, standard input empty; what the
// command printed, or "exit N" appended when the shell did not end with 0.
std::string run_shell(const Shell& shell, const std::string& line, const char* locale)
{
    const World& w = world();
    std::vector<std::string> words = { shell.path };
    words.insert(words.end(), shell.switches.begin(), shell.switches.end());
    words.push_back("-c");
    words.push_back(line);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string path = "PATH=" + w.top + "/bin:/usr/bin:/bin";
    std::string home = "HOME=" + w.top;
    std::string data = "XDG_DATA_HOME=" + w.top;
    std::string config = "XDG_CONFIG_HOME=" + w.top;
    std::string language = std::string("LC_ALL=") + locale;
    char* env[] = { path.data(), home.data(), data.data(), config.data(), language.data(), nullptr };

    int pipe_ends[2];
    FUZZ_CHECK(pipe(pipe_ends) == 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t child = 0;
    FUZZ_CHECK(posix_spawn(&child, shell.path, &actions, nullptr, argv.data(), env) == 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, (std::size_t)got);
    }
    close(pipe_ends[0]);
    int status = 0;
    FUZZ_CHECK(waitpid(child, &status, 0) == child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        output += "exit " + std::to_string(status);
    return output;
}

// The next NUL-ended part of the input, from at.
std::string next_part(const std::string& input, std::size_t* at)
{
    std::size_t end = input.find('\0', *at);
    if (end == std::string::npos)
        end = input.size();
    std::string part = input.substr(std::min(*at, input.size()), end - std::min(*at, input.size()));
    *at = end + 1;
    return part;
}

// Without the bytes no name or typed directory part holds.
std::string host_text(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '/')
            kept += c;
    return kept;
}

std::string guarded(const std::string& path)
{
    return path[0] == '-' ? "./" + path : path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char word_bytes[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.,+-:@/";
    const char* locale = (data[0] & 1) != 0 ? "C" : "C.UTF-8";
    std::string input((const char*)data + 1, size - 1);
    std::size_t at = 0;
    std::string word = next_part(input, &at);
    for (char& c : word)
        c = word_bytes[(unsigned char)c % (sizeof word_bytes - 1)];
    std::string name = host_text(next_part(input, &at));
    std::string directory = host_text(next_part(input, &at));
    if (name.empty() || name.size() >= HOST_NAME_WIDTH)
        return 0;
    // "X:" would name a drive: the line then names its host directory instead.
    if (directory.size() >= 2 && directory[1] == ':')
        directory[1] = '.';
    if (directory.find('\\') != std::string::npos)
        return 0;
    if (!directory.empty())
        directory += '/';

    char part[DIRECTORY_WIDTH];
    FUZZ_CHECK(directory.size() < sizeof part);
    std::strcpy(part, directory.c_str());
    world();
    if (command_directory(part, DIRECTORY_WIDTH) != 0)
        return 0;
    DirEntry entry = {};
    std::strcpy(entry.name, "NAME");
    std::strcpy(entry.host_name, name.c_str());
    std::size_t used = std::strlen(part);
    if (entry_command_name(&entry, used == 0, part + used, DIRECTORY_WIDTH - (int)used) != 0)
        return 0;

    std::string command_word = word.empty() ? "show" : "show " + word;
    std::string line = command_word + " " + part + "\n";
    std::string path = directory.empty() ? guarded(name) : guarded(directory) + name;
    std::string expected = (word.empty() ? std::string() : word + '\0') + path + '\0';
    for (const Shell* shell : world().shells) {
        std::string got = run_shell(*shell, line, locale);
        if (got != expected) {
            std::fprintf(stderr, "%s ran %s", shell->path, line.c_str());
            FUZZ_CHECK(got == expected);
        }
    }
    return 0;
}
