// The pathname phases and the drive letters over any pathname word and drive
// mappings, in a small tree of directories: every text fits its field, a
// pathname is completed (never cut) or refused with its message, a second
// pass changes nothing, a directory that the drives resolve is listed as one,
// and the host directory of a command line fits its width or is refused with
// the text left as it was.
#include "driver/driver.h"
#include "captured_output.h"
#include "fuzz_check.h"
#include "command_path_parts.h"

#include "drives.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The tree the pathnames walk: work/ is the current directory. Names in
// several cases, one that two directories share but for case, one with a
// blank, one that begins with '-', one with a '\' in it, and a file.
const char* const tree[] = {
    "work/", "work/Docs/", "work/Docs/Notes.TXT", "work/Docs/Sub Dir/", "work/Docs/Sub Dir/a.txt",
    "work/docs.txt", "work/twin/", "work/TWIN/", "work/-lead/", "work/dot.dir/", "work/back\\slash/",
    "c/", "c/Reports/", "c/Reports/q1.doc", "c/Reports/Q2.DOC", "a.txt",
};

std::string root;

int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

void remove_tree()
{
    nftw(root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// Made once, removed when the fuzzer ends.
void make_tree()
{
    if (!root.empty())
        return;
    char pattern[] = "/tmp/recdir-pathnames-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    root = pattern;
    for (const char* entry : tree) {
        std::string path = root + "/" + entry;
        if (path.back() == '/')
            FUZZ_CHECK(mkdir(path.c_str(), 0755) == 0);
        else
            FUZZ_CHECK(close(open(path.c_str(), O_WRONLY | O_CREAT, 0644)) == 0);
    }
    std::atexit(remove_tree);
}

// The current directory is the tree's work/ while one input runs, and the
// fuzzer's own again after it (its corpus may be named relative to it).
class InTree {
public:
    InTree() : own_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        FUZZ_CHECK(own_ >= 0 && chdir((root + "/work").c_str()) == 0);
    }
    ~InTree()
    {
        FUZZ_CHECK(fchdir(own_) == 0);
        close(own_);
    }

private:
    int own_;
};

// Each mapping names its letter by its first byte; the rest is a directory
// of the tree (empty: the variable set empty, which maps nothing).
void map_drives(const std::vector<std::string>& mappings)
{
    char variable[] = "RECDIR_DRIVE_X";
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        variable[sizeof variable - 2] = letter;
        unsetenv(variable);
    }
    for (const std::string& mapping : mappings) {
        if (mapping.empty())
            continue;
        unsigned char first = (unsigned char)mapping[0];
        variable[sizeof variable - 2] = (char)((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')
                                                   ? (first & ~0x20)
                                                   : 'A' + first % 26);
        std::string rest = mapping.substr(1);
        setenv(variable, rest.empty() ? "" : (root + "/" + rest).c_str(), 1);
    }
}

bool ends_within(const char* field, std::size_t width)
{
    return std::memchr(field, '\0', width) != nullptr;
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

bool holds_any(const std::string& text, const char* characters)
{
    return text.find_first_of(characters) != std::string::npos;
}

// The directory part as the pathname phases cut it: through the last
// separator, or a drive alone.
std::string directory_part_of(const std::string& pathname)
{
    std::size_t cut = 0;
    for (std::size_t i = 0; i < pathname.size(); i++)
        if (is_separator(pathname[i]))
            cut = i + 1;
    if (cut == 0 && pathname.size() >= 2 && pathname[1] == ':')
        cut = 2;
    return pathname.substr(0, cut);
}

bool is_directory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool lies_in_tree(const std::string& directory)
{
    std::string canonical = canonical_root(directory);
    std::string tree_root = canonical_root(root);
    return canonical == tree_root || canonical.compare(0, tree_root.size() + 1, tree_root + "/") == 0;
}

struct Normalised {
    int code;
    std::string printed;
    std::unique_ptr<RunState> run;
};

Normalised normalise(const std::string& pathname)
{
    Normalised result{ 0, "", std::make_unique<RunState>() };
    init_run_state(result.run.get());
    std::memcpy(result.run->pathname, pathname.c_str(), pathname.size() + 1);
    result.code = normalise_pathname(result.run.get());
    result.printed = take_output();
    return result;
}

// The drives resolve what the directory part names, as the search does.
void check_resolution(const std::string& directory_part)
{
    std::string host;
    int code = resolve_directory(directory_part.c_str(), &host);
    FUZZ_CHECK(code == 0 || code == 3 || code == 15);
    if (code == 0) {
        FUZZ_CHECK(!host.empty() && host[0] == '/');
        FUZZ_CHECK(is_directory(host));
    }
}

// The command line's directory: within its width, or refused untouched.
void check_command_directory(const std::string& directory_part)
{
    std::vector<char> text(DIRECTORY_WIDTH + 1, '\0');
    std::memcpy(text.data(), directory_part.c_str(), directory_part.size() + 1);
    if (command_directory(text.data(), DIRECTORY_WIDTH) == 0)
        FUZZ_CHECK(ends_within(text.data(), DIRECTORY_WIDTH) && (directory_part.empty() || text[0] != '\0'));
    else
        FUZZ_CHECK(directory_part == text.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_tree();
    InTree in_tree;
    take_output();
    // The pathname word, then the drive mappings, separated by NUL.
    std::vector<std::string> pieces;
    std::string input((const char*)data, size);
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = std::min(input.find('\0', at), input.size());
        pieces.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    std::string word = pieces[0];
    if (word.size() >= PATHNAME_WIDTH)
        return 0;  // the argument words refuse it before these phases
    map_drives(std::vector<std::string>(pieces.begin() + 1, pieces.end()));

    Normalised first = normalise(word);
    RunState* run = first.run.get();
    FUZZ_CHECK(first.code == 0 || first.code == EXIT_FAILED);
    FUZZ_CHECK(ends_within(run->pathname, sizeof run->pathname));
    FUZZ_CHECK(ends_within(run->directory_part, sizeof run->directory_part));
    FUZZ_CHECK(ends_within(run->special_pattern, sizeof run->special_pattern));
    if (first.code != 0) {
        // Refused, and said so; what was too long is shown whole.
        FUZZ_CHECK(first.printed.find(" too long (") != std::string::npos);
        FUZZ_CHECK(first.printed.find(". Processing Terminated\n") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(first.printed.empty());
    std::string pathname = run->pathname;
    std::string directory_part = run->directory_part;
    FUZZ_CHECK(pathname.size() < DIRECTORY_WIDTH);
    FUZZ_CHECK(directory_part == directory_part_of(pathname));

    // The word as typed, completed at its end: nothing of it is cut.
    std::string typed = directory_part + (run->special_in_force ? std::string(run->special_pattern)
                                                                : pathname.substr(directory_part.size()));
    FUZZ_CHECK(typed.compare(0, word.size(), word) == 0);
    std::string added = typed.substr(word.size());
    FUZZ_CHECK(added == "" || added == "*.*" || added == ".*" || added == "/*.*" || added == "\\*.*");
    if (run->special_in_force) {
        FUZZ_CHECK(std::strchr("!;~", run->special_pattern[0]) != nullptr);
        FUZZ_CHECK(pathname.substr(directory_part.size()) == "*.*");
    }

    // A name part that the drives resolve to a directory of the tree is
    // listed as that directory.
    std::string name_part = word.substr(directory_part_of(word).size());
    std::string host;
    if (!name_part.empty() && !holds_any(name_part, "*?") && std::strchr("!;~", name_part[0]) == nullptr
        && resolve_directory((word + "/").c_str(), &host) == 0 && lies_in_tree(host))
        FUZZ_CHECK(added == "/*.*" || added == "\\*.*");

    // A second pass over its own result changes nothing.
    Normalised second = normalise(pathname);
    FUZZ_CHECK(second.code == 0 && second.printed.empty());
    FUZZ_CHECK(pathname == second.run->pathname && directory_part == second.run->directory_part);
    FUZZ_CHECK(!second.run->special_in_force);

    check_resolution(directory_part);
    check_command_directory(directory_part);
    return 0;
}
