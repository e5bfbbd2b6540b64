// What recdir -L does to whatever stands in the command file's place: files of
// its own and of others, links, devices, pipes, unwritable directories and
// mounts, long names and a file-size limit. Run as root with a second user.
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const time_t file_time = local_time(2026, 3, 1);
const std::string new_line = "WP A.TXT\r\n";
const std::string earlier_line = "WP EARLIER.TXT\r\n";
const std::string victims_own = "the victim's own\n";

// A second user for the length of one test, made by useradd and removed
// after, and a copy of the program that user can run wherever the build lies.
class OtherUser {
public:
    OtherUser()
    {
        if (geteuid() != 0)
            return;
        name_ = "recdir-t" + std::to_string(getpid());
        // The password file is locked while others add users; a user of
        // this name left by an ended run is removed first.
        (void)system(("userdel '" + name_ + "' 2>/dev/null").c_str());
        std::string add = "useradd -M -N -s /usr/sbin/nologin '" + name_ + "' 2>/dev/null";
        for (int attempt = 0; attempt < 50 && !made_; attempt++) {
            made_ = system(add.c_str()) == 0;
            if (!made_)
                usleep(100 * 1000);
        }
        if (const passwd* entry = made_ ? getpwnam(name_.c_str()) : nullptr) {
            uid_ = entry->pw_uid;
            gid_ = entry->pw_gid;
        }
        chmod(programs_.path().c_str(), 0755);
        programs_.file("recdir", file_time, read_file(RECDIR_BINARY));
        chmod(program().c_str(), 0755);
    }
    ~OtherUser()
    {
        std::string remove = "userdel '" + name_ + "' 2>/dev/null";
        for (int attempt = 0; made_ && attempt < 50 && system(remove.c_str()) != 0; attempt++)
            usleep(100 * 1000);
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    bool ready() const { return uid_ != 0; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }
    std::string program() const { return programs_ / "recdir"; }

private:
    std::string name_;
    bool made_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    ScratchDir programs_;
};

#define REQUIRE_ROOT_AND_OTHER_USER(other)                                         \
    if (geteuid() != 0)                                                            \
        GTEST_SKIP() << "needs root: a second user, devices and mounts";           \
    if (!(other).ready())                                                          \
        GTEST_SKIP() << "useradd failed"

struct Launch {
    std::string program = RECDIR_BINARY;
    std::string directory;              // the run's current directory
    std::string command_file;           // RECDIR_COMMAND_FILE; empty: unset
    uid_t uid = 0;                      // who runs, with gid
    gid_t gid = 0;
    mode_t mask = 022;
    bool no_file_size = false;          // ulimit -f 0
    bool read_only_mount = false;       // the directory bound read-only onto itself
};

enum { MOUNT_REFUSED = 125 };

// The run's own mount namespace takes the read-only mount, so nothing is left
// mounted whatever happens to the test.
bool mount_read_only(const std::string& directory)
{
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) == 0
        && mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

[[noreturn]] void exec_recdir(const Launch& launch)
{
    std::vector<std::string> settings;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        if (!entry.starts_with("RECDIR_COMMAND_FILE=") && !entry.starts_with("RECDIRCMD="))
            settings.push_back(entry);
    }
    if (!launch.command_file.empty())
        settings.push_back("RECDIR_COMMAND_FILE=" + launch.command_file);
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    if (launch.read_only_mount && !mount_read_only(launch.directory))
        _exit(MOUNT_REFUSED);
    umask(launch.mask);
    if (launch.no_file_size) {
        rlimit limit = {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (launch.uid != 0 && (setgroups(0, nullptr) != 0 || setgid(launch.gid) != 0 || setuid(launch.uid) != 0))
        _exit(126);
    if (chdir(launch.directory.c_str()) != 0)
        _exit(126);
    const char* argv[] = { launch.program.c_str(), "-L", nullptr };
    execve(argv[0], const_cast<char* const*>(argv), envp.data());
    _exit(127);
}

RunResult run(const Launch& launch)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    pid_t child = fork();
    if (child == 0) {
        int input = open("/dev/null", O_RDONLY);
        dup2(input, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        exec_recdir(launch);
    }
    close(out[1]);
    RunResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            result.output.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::vector<std::string> names_in(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    while (dirent* entry = listing ? readdir(listing) : nullptr)
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.push_back(entry->d_name);
    if (listing)
        closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// What stands at path, in words: "file 0644 of root: <content>", "link of
// other", "device 0602", "pipe 0600", "directory" or "nothing".
std::string state_of(const std::string& path, uid_t other)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return "nothing";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    std::string owner = st.st_uid == 0 ? "root" : st.st_uid == other ? "other" : "uid " + std::to_string(st.st_uid);
    if (S_ISLNK(st.st_mode))
        return "link of " + owner;
    if (S_ISDIR(st.st_mode))
        return "directory";
    if (S_ISCHR(st.st_mode))
        return std::string("device ") + mode;
    if (S_ISFIFO(st.st_mode))
        return std::string("pipe ") + mode;
    return std::string("file ") + mode + " of " + owner + ": " + read_file(path);
}

// A step of a fixture that must work.
void must(int result, const std::string& what)
{
    EXPECT_EQ(result, 0) << what << ": " << std::strerror(errno);
}

// Who the place's directory lets in: root's own, a sticky directory open to
// all, or root's own run by the other user, who cannot write it.
enum class Directory { roots, sticky, closed_to_runner };

// What stands at the command file's name before the run; "own" is the runner's.
enum class Entry {
    nothing,
    own_file,
    own_read_only_file,
    others_file,
    directory,
    others_link_to_victim,
    roots_link_to_victim,
    others_link_to_null,
    null_device,
    full_device,
    pipe_without_reader,
    roots_link_to_regular_file,
};

enum class Outcome { written, refused, unwritten };

// One scratch world: the place's directory (the run's current directory, with
// A.TXT to pick), and beside it the victim file and a copy of /dev/null that
// links may lead to.
class World {
public:
    World(const OtherUser& other, Directory directory, bool runner_is_other)
        : other_(other), runner_is_other_(runner_is_other)
    {
        must(chmod(root_.path().c_str(), 0755), "chmod");
        root_.directory("place");
        root_.directory("aside");
        root_.file("place/A.TXT", file_time);
        must(chmod((root_ / "place/A.TXT").c_str(), 0644), "chmod");
        // The victim belongs to whoever does not run, and anyone may write it.
        root_.file("aside/victim", file_time, victims_own);
        must(chmod(victim().c_str(), 0666), "chmod");
        if (!runner_is_other)
            must(lchown(victim().c_str(), other.uid(), other.gid()), "lchown");
        must(mknod(null_copy().c_str(), S_IFCHR | 0666, makedev(1, 3)), "mknod");
        must(chmod(null_copy().c_str(), 0666), "chmod");
        must(chmod(place().c_str(), directory == Directory::sticky ? 01777 : 0755), "chmod");
    }

    std::string place() const { return root_ / "place"; }
    std::string victim() const { return root_ / "aside/victim"; }
    std::string null_copy() const { return root_ / "aside/null"; }

    // Makes entry at place()/name.
    void make(Entry entry, const std::string& name) const
    {
        std::string path = place() + "/" + name;
        uid_t runner = runner_is_other_ ? other_.uid() : 0;
        uid_t not_runner = runner_is_other_ ? 0 : other_.uid();
        switch (entry) {
        case Entry::nothing:
            return;
        case Entry::own_file:
        case Entry::own_read_only_file:
        case Entry::others_file:
            root_.file("place/" + name, file_time, earlier_line);
            must(chmod(path.c_str(), entry == Entry::own_read_only_file ? 0444 : entry == Entry::own_file ? 0640 : 0666), "chmod");
            must(lchown(path.c_str(), entry == Entry::others_file ? not_runner : runner, other_.gid()), "lchown");
            return;
        case Entry::directory:
            must(mkdir(path.c_str(), 0777), "mkdir");
            return;
        case Entry::others_link_to_victim:
        case Entry::roots_link_to_victim:
            must(symlink(victim().c_str(), path.c_str()), "symlink");
            must(lchown(path.c_str(), entry == Entry::roots_link_to_victim ? 0 : not_runner, other_.gid()), "lchown");
            return;
        case Entry::others_link_to_null:
            must(symlink(null_copy().c_str(), path.c_str()), "symlink");
            must(lchown(path.c_str(), not_runner, other_.gid()), "lchown");
            return;
        case Entry::null_device:
        case Entry::full_device:
            must(mknod(path.c_str(), S_IFCHR | 0602, makedev(1, entry == Entry::null_device ? 3 : 7)), "mknod");
            must(chmod(path.c_str(), 0602), "chmod");
            return;
        case Entry::pipe_without_reader:
            must(mkfifo(path.c_str(), 0600), "mkfifo");
            must(chmod(path.c_str(), 0600), "chmod");
            return;
        case Entry::roots_link_to_regular_file:
            must(symlink(victim().c_str(), path.c_str()), "symlink");
            return;
        }
    }

private:
    const OtherUser& other_;
    bool runner_is_other_;
    ScratchDir root_;
};

struct Case {
    const char* what;
    Directory directory;
    Entry entry;
    bool runner_is_other;
    std::string name;            // given through RECDIR_COMMAND_FILE; empty: RECDIR$$.BAT here
    Outcome outcome;
    std::string place;           // the state at the name after the run
    std::string victim;          // the victim's state after the run
    mode_t mask = 022;
    bool no_file_size = false;
};

std::string expected_output(Outcome outcome, const std::string& shown)
{
    std::string announced = "Command generated ===> WP A.TXT\n\n";
    if (outcome == Outcome::written)
        return announced;
    if (outcome == Outcome::refused)
        return "Error Creating output file " + shown + "\n";
    return announced + "Error writing output file " + shown + "\n";
}

void check_case(const OtherUser& other, const Case& c, bool read_only_mount = false)
{
    World world(other, c.directory, c.runner_is_other);
    std::string name = c.name.empty() ? "RECDIR$$.BAT" : c.name;
    std::string path = world.place() + "/" + name;
    world.make(c.entry, name);
    std::string victim_before = state_of(world.victim(), other.uid());
    Launch launch = { .program = other.program(), .directory = world.place(), .command_file = c.name.empty() ? "" : path,
                      .uid = c.runner_is_other ? other.uid() : 0, .gid = c.runner_is_other ? other.gid() : 0,
                      .mask = c.mask, .no_file_size = c.no_file_size, .read_only_mount = read_only_mount };
    RunResult result = run(launch);
    if (result.exit_code == MOUNT_REFUSED)
        GTEST_SKIP() << "mount refused";
    std::string shown = c.name.empty() ? name : path;
    EXPECT_EQ(result.exit_code, c.outcome == Outcome::written ? 0 : 2) << c.what;
    EXPECT_EQ(result.output, expected_output(c.outcome, shown)) << c.what;
    EXPECT_EQ(state_of(path, other.uid()), c.place) << c.what;
    EXPECT_EQ(state_of(world.victim(), other.uid()), c.victim.empty() ? victim_before : c.victim) << c.what;
    EXPECT_EQ(state_of(world.null_copy(), other.uid()), "device 0666") << c.what;
    // Nothing is left beside it: no temporary, whatever the outcome.
    std::vector<std::string> names = { "A.TXT" };
    if (c.place != "nothing")
        names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names_in(world.place()), names) << c.what;
}

const std::string written_by_root = "file 0644 of root: " + new_line;

// The command file is decided on by what stands at its name, never by what a
// link there leads to: a file or link is replaced by rename, a link is never
// written through, another's mode never handed on, and where no file can be
// made beside it nothing is written at all.
TEST(CommandFilePlaces, EachStateGivesTheSoundResult)
{
    OtherUser other;
    REQUIRE_ROOT_AND_OTHER_USER(other);
    const std::string long_name(255, 'c');
    const std::string others_file = "file 0666 of other: " + earlier_line;
    const Case cases[] = {
        { "nothing there", Directory::roots, Entry::nothing, false, "", Outcome::written, written_by_root, "" },
        { "own file keeps its mode", Directory::roots, Entry::own_file, false, "", Outcome::written,
          "file 0640 of root: " + new_line, "" },
        { "read-only file", Directory::roots, Entry::own_read_only_file, false, "", Outcome::refused,
          "file 0444 of root: " + earlier_line, "" },
        { "directory", Directory::roots, Entry::directory, false, "", Outcome::refused, "directory", "" },
        { "another's link to a victim", Directory::roots, Entry::others_link_to_victim, false, "", Outcome::written,
          written_by_root, "" },
        { "root's link to a victim", Directory::roots, Entry::roots_link_to_victim, false, "", Outcome::written,
          written_by_root, "" },
        { "a device in its place", Directory::roots, Entry::null_device, false, "", Outcome::refused, "device 0602", "" },
        { "a pipe in its place", Directory::roots, Entry::pipe_without_reader, false, "", Outcome::refused, "pipe 0600", "" },

        { "sticky: another's 0666 file", Directory::sticky, Entry::others_file, false, "", Outcome::written,
          written_by_root, "" },
        { "sticky: another's 0666 file, umask 0", Directory::sticky, Entry::others_file, false, "", Outcome::written,
          written_by_root, "", 0 },
        { "sticky: another's link to a null device", Directory::sticky, Entry::others_link_to_null, false, "",
          Outcome::written, written_by_root, "" },
        { "sticky: root's file, run by another", Directory::sticky, Entry::others_file, true, "", Outcome::unwritten,
          "file 0666 of root: " + earlier_line, "" },

        { "closed: root's link to a victim", Directory::closed_to_runner, Entry::roots_link_to_victim, true, "",
          Outcome::refused, "link of root", "file 0666 of root: " + victims_own },
        { "closed: own file", Directory::closed_to_runner, Entry::own_file, true, "", Outcome::refused,
          "file 0640 of other: " + earlier_line, "" },
        { "closed: root's writable file", Directory::closed_to_runner, Entry::others_file, true, "", Outcome::refused,
          "file 0666 of root: " + earlier_line, "" },
        { "closed: nothing there", Directory::closed_to_runner, Entry::nothing, true, "", Outcome::refused, "nothing", "" },

        { "file-size limit", Directory::roots, Entry::own_file, false, "", Outcome::unwritten,
          "file 0640 of root: " + earlier_line, "", 022, true },
        { "file-size limit, a name of 255 bytes", Directory::roots, Entry::own_file, false, long_name, Outcome::unwritten,
          "file 0640 of root: " + earlier_line, "", 022, true },
        { "a name of 248 bytes", Directory::roots, Entry::own_file, false, std::string(248, 'c'), Outcome::written,
          "file 0640 of root: " + new_line, "" },
        { "a name of 255 bytes", Directory::roots, Entry::own_file, false, long_name, Outcome::written,
          "file 0640 of root: " + new_line, "" },
    };
    for (const Case& c : cases) {
#if defined(__SANITIZE_THREAD__)
        if (c.no_file_size)
            continue;  // the thread sanitizer's start-up writes a file and is ended by the limit before main
#endif
        check_case(other, c);
    }
}

// RECDIR_COMMAND_FILE may name a device or a pipe: the line is written to it
// as a stream, and it is never renamed over nor its mode changed. A pipe that
// no program reads fails at once. A link of one's own or root's leads to a
// device or pipe only; another user's link is replaced, never followed.
TEST(CommandFilePlaces, DevicesAndPipesAreWrittenAsStreams)
{
    OtherUser other;
    REQUIRE_ROOT_AND_OTHER_USER(other);
    const Case cases[] = {
        { "a copy of /dev/null", Directory::roots, Entry::null_device, false, "given", Outcome::written, "device 0602", "" },
        { "a copy of /dev/full", Directory::roots, Entry::full_device, false, "given", Outcome::unwritten, "device 0602", "" },
        { "a pipe without a reader", Directory::roots, Entry::pipe_without_reader, false, "given", Outcome::refused,
          "pipe 0600", "" },
        { "another's link to a null device", Directory::sticky, Entry::others_link_to_null, false, "given",
          Outcome::written, written_by_root, "" },
        { "another's link to a victim", Directory::sticky, Entry::others_link_to_victim, false, "given",
          Outcome::written, written_by_root, "" },
        { "root's link to a regular file", Directory::roots, Entry::roots_link_to_regular_file, false, "given",
          Outcome::refused, "link of root", "" },
        { "closed: a pipe without a reader", Directory::closed_to_runner, Entry::pipe_without_reader, true, "given",
          Outcome::refused, "pipe 0600", "" },
    };
    for (const Case& c : cases)
        check_case(other, c);
}

// A pipe with a reader gets the line, and a link to the run's own standard
// output (as /dev/stdout is) hands the line on after the announcement; a
// descriptor named as /dev/fd/N gets it alone.
TEST(CommandFilePlaces, ReadersGetTheLine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, as the other cases of the table";
    ScratchDir dir;
    dir.file("A.TXT", file_time);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    int reader = open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    RunResult piped = run({ .directory = dir.path(), .command_file = dir / "pipe" });
    char buffer[64] = {};
    ssize_t got = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(piped.exit_code, 0);
    EXPECT_EQ(piped.output, "Command generated ===> WP A.TXT\n\n");
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), new_line);

    ASSERT_EQ(symlink("/proc/self/fd/1", (dir / "stdout").c_str()), 0);
    RunResult shown = run({ .directory = dir.path(), .command_file = dir / "stdout" });
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.output, "Command generated ===> WP A.TXT\n\n" + new_line);
    EXPECT_EQ(state_of(dir / "stdout", 0), "link of root");
    EXPECT_EQ(state_of(dir / "pipe", 0), "pipe 0600");

    // The line alone, through a descriptor of the shell's.
    ScratchDir aside;
    std::string script = "cd '" + dir.path() + "' && RECDIR_COMMAND_FILE=/dev/fd/3 '" RECDIR_BINARY "' -L 3>&1 >/dev/null | tr -d '\\r' > '" +
                         aside / "line" + "'";
    ASSERT_EQ(system(script.c_str()), 0);
    EXPECT_EQ(aside.read("line"), "WP A.TXT\n");
}

// A read-only mount lets nothing be written: not through a link, not over the
// user's own file, not a new file.
TEST(CommandFilePlaces, ReadOnlyMountWritesNothing)
{
    OtherUser other;
    REQUIRE_ROOT_AND_OTHER_USER(other);
    const Case cases[] = {
        { "read-only mount: another's link to a victim", Directory::roots, Entry::others_link_to_victim, false, "",
          Outcome::refused, "link of other", "" },
        { "read-only mount: root's link to a victim", Directory::roots, Entry::roots_link_to_victim, false, "",
          Outcome::refused, "link of root", "" },
        { "read-only mount: own file", Directory::roots, Entry::own_file, false, "", Outcome::refused,
          "file 0640 of root: " + earlier_line, "" },
        { "read-only mount: nothing there", Directory::roots, Entry::nothing, false, "", Outcome::refused, "nothing", "" },
    };
    for (const Case& c : cases) {
        check_case(other, c, true);
        if (testing::Test::IsSkipped())
            return;
    }
}

}  // namespace
