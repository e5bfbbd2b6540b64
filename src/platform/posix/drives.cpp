// Drive letters mapped onto host directories.
#include "drives.h"

#include "platform/dir_entry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Resolves a DOS directory text to a host directory. resolve_directory picks a drive and a
// starting directory, and walk_parts then descends one part at a time, testing each step against
// the file system. Drive mappings come from the environment on each call and are not cached, so a
// changed variable takes effect at once. current_drive runs the other way, from the host's current
// directory back to a letter, and needs canonical roots for its text comparison.
const int drive_count = 26;
const int drive_c = 2;

// Joins a part onto a directory without doubling the separator of the root.
std::string join(const std::string& directory, const std::string& part)
{
    std::string joined = directory;
    // An empty directory gains a '/' too, so the part then lands under the host root.
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    return joined += part;
}

bool is_directory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// DOS_PATH_NOT_FOUND for a path that is no directory, errno set to the
// host's reason: what stat gives, or ENOTDIR for something else standing there.
int not_a_directory(const std::string& path)
{
    struct stat st;
    errno = stat(path.c_str(), &st) == 0 ? ENOTDIR : errno;
    return DOS_PATH_NOT_FOUND;
}

// The one directory of parent whose name equals part regardless of case.
bool unique_folded_match(const std::string& parent, const std::string& part, std::string* found)
{
    DIR* listing = opendir(parent.c_str());
    if (listing == nullptr && errno == ENOMEM)
        throw std::bad_alloc();
    if (listing == nullptr)
        return false;
    // Counting stops at the second match, as the answer is then settled: with "Docs" and "DOCS"
    // present, "docs" names neither. *found may already be written when the result is false, so
    // callers must test the result first.
    int matches = 0;
    while (struct dirent* entry = readdir(listing)) {
        // The name is compared first, so that only names that fit cost a stat. A plain file that
        // differs only in case does not make a directory's match ambiguous.
        if (strcasecmp(entry->d_name, part.c_str()) != 0 || !is_directory(join(parent, entry->d_name)))
            continue;
        if (++matches > 1)
            break;
        *found = join(parent, entry->d_name);
    }
    closedir(listing);
    return matches == 1;
}

// Steps from directory through the parts of path, each as typed or by its unique
// case-insensitive match. 0, or DOS_PATH_NOT_FOUND.
int walk_parts(std::string directory, const char* path, std::string* host_directory)
{
    const char* p = path;
    while (*p != '\0') {
        while (is_path_separator(*p))
            p++;
        const char* end = p;
        while (*end != '\0' && !is_path_separator(*end))
            end++;
        // Only separators were left, as in "a/b/": the trailing ones add no part.
        if (end == p)
            break;
        std::string part(p, (std::size_t)(end - p));
        std::string exact = join(directory, part);
        std::string found;
        // The typed spelling goes first, so "docs" still resolves when "Docs" stands beside it. On
        // failure errno describes this spelling, and *host_directory stays untouched.
        if (is_directory(exact))
            directory = exact;
        else if (!unique_folded_match(directory, part, &found))
            return not_a_directory(exact);
        else
            directory = found;
        p = end;
    }
    *host_directory = directory;
    return 0;
}

} // namespace

bool is_path_separator(char c)
{
    return c == '\\' || c == '/';
}

bool host_current_directory(std::string* directory)
{
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return false;
    *directory = buffer;
    return true;
}

std::string canonical_root(const std::string& root)
{
    std::string canonical = root;
    char* resolved = realpath(root.c_str(), nullptr);
    if (resolved == nullptr && errno == ENOMEM)
        throw std::bad_alloc();
    if (resolved != nullptr) {
        canonical = resolved;
        std::free(resolved);
    }
    return canonical;
}

bool path_below_root(const std::string& root, const std::string& directory, std::string* below)
{
    if (root == "/") {
        *below = directory.substr(1);
        return true;
    }
    if (directory == root) {
        below->clear();
        return true;
    }
    // The character after the prefix must be a separator, or root "/srv/a" would claim "/srv/ab".
    // The index is in range: a directory shorter than root fails the compare, and an equal one has
    // returned above.
    if (directory.compare(0, root.size(), root) != 0 || directory[root.size()] != '/')
        return false;
    *below = directory.substr(root.size() + 1);
    return true;
}

bool drive_root(int drive, std::string* root)
{
    if (drive < 0 || drive >= drive_count)
        return false;
    char variable[] = "RECDIR_DRIVE_X";
    // sizeof counts the NUL, so the last letter, the X to replace, is at sizeof - 2.
    variable[sizeof variable - 2] = (char)('A' + drive);
    const char* mapped = std::getenv(variable);
    if (mapped != nullptr && mapped[0] != '\0') {
        std::string text = mapped;
        // "/srv//" becomes "/srv", while "/" keeps its one character and stays the root.
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        *root = text;
        return true;
    }
    if (drive == drive_c) {
        root->assign(1, '/');
        return true;
    }
    return false;
}

int current_drive()
{
    std::string current;
    if (!host_current_directory(&current))
        return drive_c;
    int best = -1;
    std::size_t best_length = 0;
    for (int drive = 0; drive < drive_count; drive++) {
        std::string root;
        if (!drive_root(drive, &root))
            continue;
        root = canonical_root(root);
        std::string below;
        // The longest root wins: with C at "/" and D at "/home/u", the directory "/home/u/x" is on
        // D. The strict comparison leaves a tie, two letters on one directory, to the earlier
        // letter.
        if (path_below_root(root, current, &below) && (best < 0 || root.size() > best_length)) {
            best = drive;
            best_length = root.size();
        }
    }
    return best < 0 ? drive_c : best;
}

int resolve_directory(const char* dos_directory, std::string* host_directory)
{
    // This comes before any drive is looked up, so a host path works whatever the mappings are.
    if (dos_directory[0] == '/')
        return walk_parts("/", dos_directory, host_directory);
    int current = current_drive();
    int drive = current;
    const char* path = dos_directory;
    if (path[0] != '\0' && path[1] == ':') {
        unsigned char letter = (unsigned char)path[0];
        if (letter >= 'a' && letter <= 'z')
            letter = (unsigned char)(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z')
            return DOS_INVALID_DRIVE;
        drive = letter - 'A';
        path += 2;
    }
    std::string root;
    if (!drive_root(drive, &root))
        return DOS_INVALID_DRIVE;

    std::string start = root;
    // Only a relative path on the current drive starts at the host's current directory; another
    // drive, or a leading separator, starts at the drive's root. When C is merely current_drive's
    // fallback, this may be a directory outside C's root.
    if (!is_path_separator(path[0]) && drive == current && !host_current_directory(&start))
        return DOS_PATH_NOT_FOUND;
    if (!is_directory(start))
        return not_a_directory(start);
    return walk_parts(start, path, host_directory);
}
