// The host directory search: which files find_first and find_next give, under
// which DOS names, in which order and with which attribute, time and size.
#include "command_path_parts.h"
#include "platform/dir_entry.h"

#include "drives.h"
#include "slot_order.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

const time_t some_time = 1700000000;

// Every entry of one search, and the code that ended it.
std::vector<DirEntry> search_all(const std::string& pattern, int* first_code = nullptr, int* last_code = nullptr)
{
    std::vector<DirEntry> entries;
    DirEntry entry = {};
    int code = find_first(pattern.c_str(), 0, &entry);
    if (first_code != nullptr)
        *first_code = code;
    while (code == 0) {
        entries.push_back(entry);
        code = find_next(&entry);
    }
    if (last_code != nullptr)
        *last_code = code;
    return entries;
}

std::vector<std::string> names_found(const std::string& pattern)
{
    std::vector<std::string> names;
    for (const DirEntry& entry : search_all(pattern))
        names.push_back(entry.name);
    return names;
}

std::vector<std::string> host_names_found(const std::string& pattern)
{
    std::vector<std::string> names;
    for (const DirEntry& entry : search_all(pattern))
        names.push_back(entry.host_name);
    return names;
}

DirEntry only_entry(const std::string& pattern)
{
    std::vector<DirEntry> entries = search_all(pattern);
    EXPECT_EQ(entries.size(), 1u) << pattern;
    return entries.empty() ? DirEntry{} : entries[0];
}

// The one entry of a search, completed as the kept entries are.
DirEntry completed_entry(const std::string& pattern)
{
    DirEntry entry = only_entry(pattern);
    complete_entry(&entry);
    return entry;
}

// Samba writes the text with its terminator. false when the file system
// keeps no user extended attributes.
bool set_dos_attribute(const std::string& path, const char* value)
{
    if (setxattr(path.c_str(), "user.DOSATTRIB", value, std::strlen(value) + 1, 0) == 0)
        return true;
    EXPECT_EQ(errno, ENOTSUP);
    return false;
}

using Names = std::vector<std::string>;

// Keeps the working directory and the drive variables of one test.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        start_directory_ = buffer;
    }

    void TearDown() override
    {
        EXPECT_EQ(chdir(start_directory_.c_str()), 0);
        for (const std::string& variable : variables_)
            unsetenv(variable.c_str());
    }

    void map_drive(char letter, const std::string& directory)
    {
        std::string variable = std::string("RECDIR_DRIVE_") + letter;
        setenv(variable.c_str(), directory.c_str(), 1);
        variables_.push_back(variable);
    }

    std::string pattern(const std::string& last_part) const { return dir / last_part; }

    ScratchDir dir;

private:
    std::string start_directory_;
    std::vector<std::string> variables_;
};

// Host names that are valid 8.3 names in capitals show upper-cased; the others
// by their alias. The host spelling stays beside the DOS name.
TEST_F(SearchTest, NamesAreShownInDosForm)
{
    for (const char* name : { "CMakeLists.txt", "a b.txt", "meeting-notes.md", "notes.txt", "ABCDEFGH.TXT" })
        dir.file(name, some_time);
    std::vector<DirEntry> entries = search_all(pattern("*.*"));
    ASSERT_EQ(entries.size(), 5u);
    const char* const expected[][2] = {
        { "ABCDEFGH.TXT", "ABCDEFGH.TXT" },
        { "CMAKEL~1.TXT", "CMakeLists.txt" },
        { "AB~1.TXT", "a b.txt" },
        { "MEETIN~1.MD", "meeting-notes.md" },
        { "NOTES.TXT", "notes.txt" },
    };
    for (std::size_t i = 0; i < entries.size(); i++) {
        EXPECT_STREQ(entries[i].name, expected[i][0]);
        EXPECT_STREQ(entries[i].host_name, expected[i][1]);
    }
    EXPECT_EQ(entries[0].name[12], '\0');
}

TEST_F(SearchTest, AliasesAreNumberedInByteOrder)
{
    for (int i = 1; i <= 11; i++)
        dir.file("report " + std::to_string(100 + i) + ".doc", some_time);
    dir.file("REPORT~2.DOC", some_time);
    Names names = names_found(pattern("*.DOC"));
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], "REPORT~2.DOC");   // the real name, first in byte order
    EXPECT_EQ(names[1], "REPORT~1.DOC");
    EXPECT_EQ(names[2], "REPORT~3.DOC");
    EXPECT_EQ(names[8], "REPORT~9.DOC");
    EXPECT_EQ(names[9], "REPOR~10.DOC");
    EXPECT_EQ(names[11], "REPOR~12.DOC");
}

// Names that differ only in case: the first in byte order keeps the plain name.
TEST_F(SearchTest, CaseOnlyClashesGetAliases)
{
    dir.file("README.TXT", some_time);
    dir.file("readme.txt", some_time);
    std::vector<DirEntry> entries = search_all(pattern("*.*"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].name, "README.TXT");
    EXPECT_STREQ(entries[0].host_name, "README.TXT");
    EXPECT_STREQ(entries[1].name, "README~1.TXT");
    EXPECT_STREQ(entries[1].host_name, "readme.txt");
}

// Entries stand in byte order of their host names, whatever their times.
TEST_F(SearchTest, EntriesComeInByteOrder)
{
    dir.file("b", some_time);
    dir.file("B.TXT", some_time + 10);
    dir.file("a", some_time - 10);
    dir.file("_x", some_time);
    EXPECT_EQ(host_names_found(pattern("*.*")), (Names{ "B.TXT", "_x", "a", "b" }));
}

// A directory large enough that its files are stat'ed by several threads:
// each comes once, in byte order, with its own time.
TEST_F(SearchTest, LargeDirectoriesKeepEveryFileAndTime)
{
    const int count = 6000;
    for (int i = 0; i < count; i++)
        dir.file("file " + std::to_string(i) + ".txt", some_time + 2 * i);
    std::vector<DirEntry> entries = search_all(pattern("*.TXT"));
    ASSERT_EQ(entries.size(), (std::size_t)count);
    for (std::size_t i = 1; i < entries.size(); i++)
        ASSERT_LT(std::strcmp(entries[i - 1].host_name, entries[i].host_name), 0);
    for (const DirEntry& entry : entries) {
        int number = std::atoi(entry.host_name + 5);
        time_t mtime = some_time + 2 * number;
        struct tm parts;
        localtime_r(&mtime, &parts);
        ASSERT_EQ(entry.time, (unsigned)(parts.tm_hour << 11 | parts.tm_min << 5 | parts.tm_sec / 2)) << entry.host_name;
        ASSERT_EQ(entry.date, (unsigned)((parts.tm_year - 80) << 9 | (parts.tm_mon + 1) << 5 | parts.tm_mday));
    }
}

// A listing too long for one read comes in several batches, whose files are
// stat'ed while the later batches are read; hidden files and directories
// among them take no file's place. Each file comes once, in byte order, with
// its own time and size.
TEST_F(SearchTest, ListingsReadInManyBatchesKeepEachFilesOwnStat)
{
    const int count = 12000;
    const std::string padding(200, 'p');
    for (int i = 0; i < count; i++) {
        std::string number = std::to_string(i);
        dir.file(number + padding + ".txt", some_time + 2 * i, std::string((std::size_t)(i % 13), 'x'));
        if (i % 5 == 0)
            dir.file("." + number + padding + ".txt", some_time);
        if (i % 7 == 0)
            dir.directory(number + padding + "d.txt");
    }
    std::vector<DirEntry> entries = search_all(pattern("*.TXT"));
    ASSERT_EQ(entries.size(), (std::size_t)count);
    for (std::size_t i = 1; i < entries.size(); i++)
        ASSERT_LT(std::strcmp(entries[i - 1].host_name, entries[i].host_name), 0);
    for (const DirEntry& entry : entries) {
        ASSERT_NE(entry.host_name[0], '.');
        int number = std::atoi(entry.host_name);
        ASSERT_EQ(entry.size, number % 13) << entry.host_name;
        time_t mtime = some_time + 2 * number;
        struct tm parts;
        localtime_r(&mtime, &parts);
        ASSERT_EQ(entry.time, (unsigned)(parts.tm_hour << 11 | parts.tm_min << 5 | parts.tm_sec / 2)) << entry.host_name;
    }
}

// Only regular files: dotfiles are hidden, directories, FIFOs and dangling
// links are left out, a link to a file counts as that file.
TEST_F(SearchTest, OnlyRegularFilesAreFound)
{
    dir.file("plain.txt", some_time, "12345");
    dir.file(".profile", some_time);
    dir.file(".hidden.txt", some_time);
    dir.directory("folder");
    dir.directory("sub.txt");
    ASSERT_EQ(mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
    ASSERT_EQ(symlink("missing.txt", (dir / "dangling.txt").c_str()), 0);
    ASSERT_EQ(symlink("plain.txt", (dir / "link.txt").c_str()), 0);
    ASSERT_EQ(symlink("folder", (dir / "dirlink.txt").c_str()), 0);

    std::vector<DirEntry> entries = search_all(pattern("*.*"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].name, "LINK.TXT");
    EXPECT_EQ(entries[0].size, 5);
    EXPECT_STREQ(entries[1].name, "PLAIN.TXT");
}

// Sizes past 32 and past 48 bits come whole. A sparse file that large needs a
// file system that allows it, as tmpfs does.
TEST_F(SearchTest, LargeSizesComeWhole)
{
    char shm_dir[] = "/dev/shm/recdir-sizes-XXXXXX";
    if (mkdtemp(shm_dir) == nullptr)
        GTEST_SKIP() << "no /dev/shm here";
    const std::string base = shm_dir;
    const struct {
        const char* name;
        long size;
    } files[] = {
        { "BIG.DAT", (1L << 40) + 1 },
        { "EDGE.DAT", 0xFFFFL << 32 },
        { "HUGE.DAT", (1L << 48) + 3 },
        { "LAST.DAT", (0xFFFFL << 32) - 1 },
        { "SMALL.DAT", 5 },
    };
    bool made = true;
    for (const auto& file : files) {
        std::string path = base + "/" + file.name;
        int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        // One time for all, so that they come in the byte order of their names.
        const struct timespec times[2] = { { 1700000000, 0 }, { 1700000000, 0 } };
        made = made && fd >= 0 && ftruncate(fd, file.size) == 0 && futimens(fd, times) == 0;
        if (fd >= 0)
            close(fd);
    }
    std::vector<DirEntry> entries;
    if (made)
        entries = search_all(base + "/*.*");
    for (const auto& file : files)
        unlink((base + "/" + file.name).c_str());
    rmdir(shm_dir);
    if (!made)
        GTEST_SKIP() << "no sparse files that large here";
    ASSERT_EQ(entries.size(), std::size(files));
    for (std::size_t i = 0; i < entries.size(); i++) {
        EXPECT_STREQ(entries[i].name, files[i].name);
        EXPECT_EQ(entries[i].size, files[i].size) << files[i].name;
    }
}

// The DOS match: 8 + 3 places, '*' fills its field with '?', '?' also matches
// the blank fill, case does not count.
TEST_F(SearchTest, PatternsMatchByTheDosRule)
{
    for (const char* name : { "README", "A.TXT", "AB.TXT", "ABC.TXT", "NOTES.DOC", "notes.txt", "report.longext" })
        dir.file(name, some_time);
    const struct {
        const char* pattern;
        Names names;
    } cases[] = {
        { "*.*", { "A.TXT", "AB.TXT", "ABC.TXT", "NOTES.DOC", "README", "NOTES.TXT", "REPORT~1.LON" } },
        { "*", { "README" } },
        { "*.", { "README" } },
        { "A?.TXT", { "A.TXT", "AB.TXT" } },
        { "a?.txt", { "A.TXT", "AB.TXT" } },
        { "notes.*", { "NOTES.DOC", "NOTES.TXT" } },
        { "*.T*", { "A.TXT", "AB.TXT", "ABC.TXT", "NOTES.TXT" } },
        { "A*X.TXT", { "A.TXT", "AB.TXT", "ABC.TXT" } },
        { "README.TXTX", {} },
        { "NOTESXYZW.DOC", {} },
        { "NOTES.DOCUMENT", { "NOTES.DOC" } },
        { "REPORT~1.LON", { "REPORT~1.LON" } },
        { "REPORT.LON", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(names_found(pattern(c.pattern)), c.names) << c.pattern;
}

// A pattern finds a file by its host name as well as by its DOS name: the
// part before the last '.' against the pattern's base, the part after it
// against its extension, at the name's own length and without regard to case.
TEST_F(SearchTest, PatternsMatchTheHostNames)
{
    for (const char* name : { "CMakeLists.txt", "meeting-notes.md", "archive.tar.gz", "Makefile", "notes.md.bak",
                              "\xC3\x9C" "ber-Gr\xC3\xB6\xC3\x9F" "e.md" })
        dir.file(name, some_time);
    const struct {
        const char* pattern;
        Names names;
    } cases[] = {
        { "meeting-notes.md", { "meeting-notes.md" } },
        { "MEETING-NOTES.MD", { "meeting-notes.md" } },
        { "MEETIN~1.MD", { "meeting-notes.md" } },
        { "*.md", { "meeting-notes.md", "\xC3\x9C" "ber-Gr\xC3\xB6\xC3\x9F" "e.md" } },
        { "CMake*.*", { "CMakeLists.txt" } },
        { "CMAKEL~1.TXT", { "CMakeLists.txt" } },
        { "cmakelists.tx?", { "CMakeLists.txt" } },
        { "cmakelists.t", {} },
        { "archive.tar.gz", { "archive.tar.gz" } },
        { "archive.tar.*", { "archive.tar.gz" } },
        { "*.gz", { "archive.tar.gz" } },
        { "notes.md.*", { "notes.md.bak" } },
        { "make*", { "Makefile" } },
        { "makefile.*", { "Makefile" } },
        { "makefile.mk", {} },
        { "\xC3\x9C" "ber*.md", { "\xC3\x9C" "ber-Gr\xC3\xB6\xC3\x9F" "e.md" } },
        { "meeting-notes-and-more.md", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_names_found(pattern(c.pattern)), c.names) << c.pattern;
}

// A pattern that can match only some names still finds each under the DOS
// name the whole directory gives it: aliases numbered among every name of
// their extension, real names with '~' skipped, case-only clashes aliased.
TEST_F(SearchTest, NarrowPatternsFindTheNamesOfTheWholeDirectory)
{
    for (int i = 1; i <= 12; i++)
        dir.file("report " + std::to_string(100 + i) + ".doc", some_time);
    for (const char* name : { "REPORT~2.DOC", "report 1.txt", "README.TXT", "readme.txt", "notes.doc", "rep.doc" })
        dir.file(name, some_time);
    const struct {
        const char* pattern;
        Names names;
    } cases[] = {
        { "REPOR~1?.DOC", { "REPOR~10.DOC", "REPOR~11.DOC", "REPOR~12.DOC", "REPOR~13.DOC" } },
        { "REPORT~3.*", { "REPORT~3.DOC" } },
        { "?EPORT~2.DOC", { "REPORT~2.DOC" } },
        { "REPORT~1.*", { "REPORT~1.TXT", "REPORT~1.DOC" } },
        { "README~1.*", { "README~1.TXT" } },
        { "README.*", { "README.TXT", "README~1.TXT" } },
        { "R*.TXT", { "README.TXT", "README~1.TXT", "REPORT~1.TXT" } },
        { "REP.*", { "REP.DOC" } },
        { "N*.DOC", { "NOTES.DOC" } },
        { "F*.*", {} },
        { "~*.*", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(names_found(pattern(c.pattern)), c.names) << c.pattern;
}

// Directories are taken as typed, else by their one case-insensitive match.
TEST_F(SearchTest, DirectoriesMatchRegardlessOfCase)
{
    dir.directory("Docs");
    dir.file("Docs/NOTE.TXT", some_time);
    dir.directory("both");
    dir.directory("BOTH");
    dir.file("both/LOWER.TXT", some_time);
    dir.file("BOTH/UPPER.TXT", some_time);

    EXPECT_EQ(names_found(dir.path() + "/DOCS/*.*"), (Names{ "NOTE.TXT" }));
    EXPECT_EQ(names_found(dir.path() + "\\docs\\*.*"), (Names{ "NOTE.TXT" }));
    EXPECT_EQ(names_found(dir.path() + "/both/*.*"), (Names{ "LOWER.TXT" }));
    int code = 0;
    search_all(dir.path() + "/Both/*.*", &code);
    EXPECT_EQ(code, DOS_PATH_NOT_FOUND);
}

// A failed search leaves the entry as it was.
TEST_F(SearchTest, FailuresLeaveTheEntryAlone)
{
    dir.file("ONLY.TXT", some_time);
    DirEntry entry;
    std::memset(&entry, 0x5a, sizeof entry);
    DirEntry before = entry;

    EXPECT_EQ(find_first(pattern("missing/*.*").c_str(), 0, &entry), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);
    EXPECT_EQ(find_first(pattern("ONLY.TXT/*.*").c_str(), 0, &entry), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(find_first(pattern("*.DOC").c_str(), 0, &entry), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);

    ASSERT_EQ(find_first(pattern("*.*").c_str(), 0, &entry), 0);
    before = entry;
    EXPECT_EQ(find_next(&entry), DOS_NO_MORE_FILES);
    EXPECT_EQ(find_next(&entry), DOS_NO_MORE_FILES);
    EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);
}

// Drive letters: C is "/" unless mapped; any letter can be mapped; an
// unmapped letter is an invalid drive.
TEST_F(SearchTest, DrivesMapOntoHostDirectories)
{
    dir.directory("sub");
    dir.file("ROOT.TXT", some_time);
    dir.file("sub/INNER.TXT", some_time);
    map_drive('Q', dir.path());

    EXPECT_EQ(names_found("Q:\\*.*"), (Names{ "ROOT.TXT" }));
    EXPECT_EQ(names_found("q:/SUB/*.*"), (Names{ "INNER.TXT" }));
    // Not the current drive: "Q:" alone and relative paths start at its root.
    EXPECT_EQ(names_found("Q:*.*"), (Names{ "ROOT.TXT" }));
    EXPECT_EQ(names_found("Q:sub\\*.*"), (Names{ "INNER.TXT" }));
    EXPECT_EQ(names_found("C:" + dir.path() + "/sub/*.*"), (Names{ "INNER.TXT" }));

    unsetenv("RECDIR_DRIVE_R");
    int code = 0;
    EXPECT_TRUE(search_all("R:*.*", &code).empty());
    EXPECT_EQ(code, DOS_INVALID_DRIVE);
    search_all("1:*.*", &code);
    EXPECT_EQ(code, DOS_INVALID_DRIVE);

    map_drive('C', dir.path() + "/sub");
    EXPECT_EQ(names_found("C:\\*.*"), (Names{ "INNER.TXT" }));
}

// The current drive holds the current directory; "X:" alone and relative
// paths on it start there, a leading separator at its root.
TEST_F(SearchTest, TheCurrentDriveStartsAtTheCurrentDirectory)
{
    dir.directory("sub");
    dir.directory("sub/deeper");
    dir.file("ROOT.TXT", some_time);
    dir.file("sub/INNER.TXT", some_time);
    dir.file("sub/deeper/DEEP.TXT", some_time);
    map_drive('Q', dir.path());
    map_drive('P', dir.path() + "/sub/deeper");   // does not hold the current directory
    ASSERT_EQ(chdir((dir / "sub").c_str()), 0);

    EXPECT_EQ(current_drive(), 'Q' - 'A');
    EXPECT_EQ(names_found("Q:*.*"), (Names{ "INNER.TXT" }));
    EXPECT_EQ(names_found("*.*"), (Names{ "INNER.TXT" }));
    EXPECT_EQ(names_found("deeper/*.*"), (Names{ "DEEP.TXT" }));
    EXPECT_EQ(names_found("Q:deeper\\*.*"), (Names{ "DEEP.TXT" }));
    EXPECT_EQ(names_found("\\*.*"), (Names{ "ROOT.TXT" }));
    EXPECT_EQ(names_found("Q:\\*.*"), (Names{ "ROOT.TXT" }));
    EXPECT_EQ(names_found("P:*.*"), (Names{ "DEEP.TXT" }));

    // The longest root that holds the current directory wins.
    map_drive('S', dir.path() + "/sub");
    EXPECT_EQ(current_drive(), 'S' - 'A');
    std::string resolved;
    ASSERT_EQ(resolve_directory("S:", &resolved), 0);
    EXPECT_EQ(resolved, dir.path() + "/sub");
}

// Read-only when the owner may not write; archive, once the entry is
// completed, unless user.DOSATTRIB says the DOS archive bit is clear.
TEST_F(SearchTest, AttributesComeFromModeAndDosAttrib)
{
    dir.file("A_PLAIN.TXT", some_time);
    dir.file("B_RONLY.TXT", some_time);
    ASSERT_EQ(chmod((dir / "B_RONLY.TXT").c_str(), 0444), 0);
    EXPECT_EQ(completed_entry(pattern("A_PLAIN.TXT")).attribute, ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(completed_entry(pattern("B_RONLY.TXT")).attribute, ATTRIBUTE_ARCHIVE | ATTRIBUTE_READ_ONLY);

    const struct {
        const char* name;
        const char* value;
        int attribute;
    } cases[] = {
        { "CLEARED.TXT", "0x0", 0 },
        { "ARCHIVE.TXT", "0x20", ATTRIBUTE_ARCHIVE },
        { "SYSARC.TXT", "0x24", ATTRIBUTE_ARCHIVE | ATTRIBUTE_SYSTEM },
        { "HIDDEN.TXT", "0x2", ATTRIBUTE_HIDDEN },
        { "UPPER.TXT", "0X1", 0 },
        { "NOHEX.TXT", "0x", ATTRIBUTE_ARCHIVE },
        { "JUNK.TXT", "junk", ATTRIBUTE_ARCHIVE },
    };
    for (const auto& c : cases) {
        dir.file(c.name, some_time);
        if (!set_dos_attribute(dir / c.name, c.value))
            GTEST_SKIP() << "no user extended attributes here";
        EXPECT_EQ(completed_entry(pattern(c.name)).attribute, c.attribute) << c.value;
    }

    // Samba's binary form after the text, longer than a first read takes.
    std::string blob = std::string("0x0") + '\0' + std::string(300, '\x01');
    dir.file("SAMBA.TXT", some_time);
    ASSERT_EQ(setxattr((dir / "SAMBA.TXT").c_str(), "user.DOSATTRIB", blob.data(), blob.size(), 0), 0);
    EXPECT_EQ(completed_entry(pattern("SAMBA.TXT")).attribute, 0);

    // A link reads the attribute of the file it names.
    ASSERT_EQ(symlink("CLEARED.TXT", (dir / "LINK.TXT").c_str()), 0);
    EXPECT_EQ(completed_entry(pattern("LINK.TXT")).attribute, 0);
}

// An entry is completed from the directory its search read, whatever the
// current directory; one whose file is gone by then keeps the archive bit.
TEST_F(SearchTest, EntriesAreCompletedFromTheirSearchsDirectory)
{
    dir.directory("sub");
    dir.file("sub/KEPT.TXT", some_time);
    dir.file("sub/GONE.TXT", some_time);
    dir.file("KEPT.TXT", some_time);
    if (!set_dos_attribute(dir / "sub/KEPT.TXT", "0x0") || !set_dos_attribute(dir / "sub/GONE.TXT", "0x0"))
        GTEST_SKIP() << "no user extended attributes here";
    std::vector<DirEntry> entries = search_all(pattern("sub/*.*"));
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_STREQ(entries[1].host_name, "KEPT.TXT");
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ASSERT_EQ(unlink((dir / "sub/GONE.TXT").c_str()), 0);
    complete_entry(&entries[0]);
    complete_entry(&entries[1]);
    EXPECT_EQ(entries[0].attribute, ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(entries[1].attribute, 0);
}

// Local time, seconds halved; before 1980 and after 2107 held at the ends.
TEST_F(SearchTest, TimesBecomeDosWords)
{
    const struct {
        const char* name;
        time_t mtime;
        unsigned date;
        unsigned time;
    } cases[] = {
        { "ORDINARY", local_time(2024, 3, 5, 14, 7, 9), (44u << 9) | (3u << 5) | 5u, (14u << 11) | (7u << 5) | 4u },
        { "LEAPDAY", local_time(2000, 2, 29, 0, 0, 1), (20u << 9) | (2u << 5) | 29u, 0u },
        { "FIRST", local_time(1980, 1, 1, 0, 0, 0), (1u << 5) | 1u, 0u },
        { "EPOCH", 0, (1u << 5) | 1u, 0u },
        { "LAST", local_time(2107, 12, 31, 23, 59, 59), (127u << 9) | (12u << 5) | 31u, (23u << 11) | (59u << 5) | 29u },
        { "FUTURE", local_time(2200, 6, 1), (127u << 9) | (12u << 5) | 31u, (23u << 11) | (59u << 5) | 29u },
    };
    for (const auto& c : cases) {
        dir.file(c.name, c.mtime);
        DirEntry entry = only_entry(pattern(c.name));
        EXPECT_EQ(entry.date, c.date) << c.name;
        EXPECT_EQ(entry.time, c.time) << c.name;
    }
}

// Files of one two-second DOS slot come newest first by their full times,
// equal full times in the byte order of their names; the DOS words stay those
// of the slot. Files of other slots keep the byte order. Each case: the name,
// seconds past the slot's start and nanoseconds.
TEST_F(SearchTest, OneSlotComesNewestFirst)
{
    const time_t slot = local_time(2026, 3, 1, 10, 0, 0);
    const struct {
        const char* name;
        time_t seconds;
        long nanoseconds;
    } files[] = {
        { "a.txt", 0, 0 },
        { "b.txt", 1, 900000000 },
        { "c.txt", 1, 900000001 },
        { "d.txt", 0, 500 },
        { "e.txt", 0, 500 },
        { "f.txt", 3600, 0 },
        { "g.txt", -1, 999999999 },
    };
    for (const auto& f : files) {
        dir.file(f.name, slot);
        struct timespec times[2] = { { slot + f.seconds, f.nanoseconds }, { slot + f.seconds, f.nanoseconds } };
        ASSERT_EQ(utimensat(AT_FDCWD, (dir / f.name).c_str(), times, 0), 0);
    }
    std::vector<DirEntry> entries = search_all(pattern("*.*"));
    Names names;
    for (const DirEntry& entry : entries)
        names.push_back(entry.host_name);
    EXPECT_EQ(names, (Names{ "c.txt", "b.txt", "d.txt", "e.txt", "a.txt", "f.txt", "g.txt" }));
    for (const DirEntry& entry : entries)
        if (std::strchr("abcde", entry.host_name[0]) != nullptr) {
            EXPECT_EQ(entry.time, entries[0].time) << entry.host_name;
            EXPECT_EQ(entry.date, entries[0].date) << entry.host_name;
        }
}

// The slots shared by two or more files are found whatever the words, each
// group's places ascending; a word that one file alone has passes the sieve
// only by a rare hash collision, one that several have always does.
TEST(SlotGroups, SharedWordsAreGrouped)
{
    const std::vector<SlotKey> keys = {
        { 0x10000001u, 0 }, { 0xFFFF0000u, 1 }, { 0x10000001u, 2 }, { 7, 3 },
        { NO_WORDS, 4 },    { 0xFFFF0000u, 5 }, { NO_WORDS, 6 },    { 0x10000001u, 7 },
    };
    std::vector<std::vector<std::uint32_t>> groups = equal_word_groups(keys);
    EXPECT_EQ(groups, (std::vector<std::vector<std::uint32_t>>{ { 0, 2, 7 }, { 1, 5 } }));

    SharedWordsSieve sieve;
    const int files = 100000;
    for (int i = 0; i < files; i++)
        sieve.add((std::uint32_t)i * 3);
    for (int i = 0; i < files; i += 1000)
        sieve.add((std::uint32_t)i * 3);
    int passed_alone = 0;
    for (int i = 0; i < files; i++) {
        bool shared = i % 1000 == 0;
        bool passed = sieve.may_be_shared((std::uint32_t)i * 3);
        if (shared) {
            EXPECT_TRUE(passed) << i;
        } else {
            passed_alone += passed;
        }
    }
    EXPECT_LT(passed_alone, files / 50);
}

TEST_F(SearchTest, SizesKeepAllTheirBits)
{
    dir.file("BIG.DAT", some_time);
    ASSERT_EQ(truncate((dir / "BIG.DAT").c_str(), 5000000000LL), 0);
    EXPECT_EQ(only_entry(pattern("BIG.DAT")).size, 5000000000L);
}

DirEntry entry_named(const char* host_name)
{
    DirEntry entry = {};
    std::strcpy(entry.name, "DOSNAME");
    std::strcpy(entry.host_name, host_name);
    return entry;
}

std::string command_name(const char* host_name, bool directory_part_empty, int width = 256)
{
    DirEntry entry = entry_named(host_name);
    char out[256];
    if (entry_command_name(&entry, directory_part_empty, out, width) != 0)
        return "(too long)";
    return out;
}

// The command line names the host file so that no name changes what the
// command does in sh, bash, zsh or fish: as it stands when it holds only
// letters, digits and _ . , + - : @ /; otherwise in single quotes, each ' and
// \ written outside them, and no two quotes side by side (zsh's RC_QUOTES
// reads '' as a quote). Behind ./ when it would read as a switch.
TEST(EntryCommandName, QuotesForTheShell)
{
    const char* const cases[][2] = {
        { "README.TXT", "README.TXT" },
        { "CMakeLists.txt", "CMakeLists.txt" },
        { "a,b+c:d@e_h-i.j", "a,b+c:d@e_h-i.j" },
        { "a b.txt", "'a b.txt'" },
        { "$(x)", "'$(x)'" },
        { "a;b", "'a;b'" },
        { "*.txt", "'*.txt'" },
        { "caf\xc3\xa9", "'caf\xc3\xa9'" },
        // Expanded by zsh (=ls, and a==ls under MAGIC_EQUAL_SUBST), by all
        // four (~root), by fish (%self): '=' and '%' are quoted wherever they stand.
        { "=ls", "'=ls'" },
        { "a==ls", "'a==ls'" },
        { "~root", "'~root'" },
        { "%self", "'%self'" },
        { "50%", "'50%'" },
        // Quotes and backslashes stand outside the quotes.
        { R"(it's)", R"('it'\''s')" },
        { R"('lead)", R"(\''lead')" },
        { R"(trail')", R"('trail'\')" },
        { R"('')", R"(\'\')" },
        { R"(a\b)", R"('a'\\'b')" },
        { R"(x\';touch PWNED;#)", R"('x'\\\'';touch PWNED;#')" },
        { R"(\)", R"(\\)" },
        { "-rf", "./-rf" },
        { "-r f", "'./-r f'" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(command_name(c[0], true), c[1]) << c[0];
}

TEST(EntryCommandName, LeadingDashNeedsNoPrefixAfterADirectory)
{
    EXPECT_EQ(command_name("-rf", false), "-rf");
    EXPECT_EQ(command_name("-r f", false), "'-r f'");
}

TEST(EntryCommandName, RefusesWhatDoesNotFit)
{
    EXPECT_EQ(command_name("ABC.TXT", true, 8), "ABC.TXT");
    EXPECT_EQ(command_name("ABC.TXT", true, 7), "(too long)");
    EXPECT_EQ(command_name("a b", true, 6), "'a b'");
    EXPECT_EQ(command_name("a b", true, 5), "(too long)");
    EXPECT_EQ(command_name("-x", true, 4), "(too long)");

    DirEntry entry = entry_named("ABC.TXT");
    char out[8] = "KEEPME";
    EXPECT_NE(entry_command_name(&entry, true, out, 7), 0);
    EXPECT_STREQ(out, "KEEPME");
}

// Through the real binary: the newest file is named as the shell must read it.
TEST(SearchEndToEnd, CommandLineNamesTheHostFile)
{
    const struct {
        const char* newest;
        const char* line;
    } cases[] = {
        { "a b.txt", "WP 'a b.txt'\r\n" },
        { "-rf", "WP ./-rf\r\n" },
        { "CMakeLists.txt", "WP CMakeLists.txt\r\n" },
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.file("OLDER.TXT", some_time - 100);
        dir.file(c.newest, some_time);
        RunOptions options;
        options.directory = dir.path();
        RunResult result = run_recdir({ "-L", "*.*" }, options);
        EXPECT_EQ(result.exit_code, 0) << c.newest;
        EXPECT_EQ(dir.read("RECDIR$$.BAT"), c.line);
    }
}

// Through the real binary: the list says "No Backup" where user.DOSATTRIB
// has the archive bit set, and nothing of a file without that attribute, of
// whose backup Linux keeps no record; RECDIR_NAMES=8.3 shows such a file as
// DOS shows a file with the bit set.
TEST(SearchEndToEnd, ListMarksFilesWithTheArchiveBit)
{
    ScratchDir dir;
    dir.file("CLEARED.TXT", some_time - 200);
    dir.file("ARCHIVED.TXT", some_time - 100);
    dir.file("PLAIN.TXT", some_time);
    if (!set_dos_attribute(dir / "CLEARED.TXT", "0x0") || !set_dos_attribute(dir / "ARCHIVED.TXT", "0x20"))
        GTEST_SKIP() << "no user extended attributes here";
    const struct {
        std::map<std::string, std::string> env;
        std::vector<bool> marked;  // CLEARED, ARCHIVED, PLAIN
    } cases[] = {
        { {}, { false, true, false } },
        { { { "RECDIR_NAMES", "8.3" } }, { false, true, true } },
    };
    for (const auto& c : cases) {
        RunOptions options;
        options.directory = dir.path();
        options.env = c.env;
        // Without keys the chooser reads an ESC and leaves.
        RunResult result = run_recdir({ "*.*" }, options);
        EXPECT_EQ(result.exit_code, 2);
        std::vector<std::string> rows;
        for (std::size_t at = 0, end; (end = result.output.find('\n', at)) != std::string::npos; at = end + 1)
            if (result.output.find(" -- ", at) < end)
                rows.push_back(result.output.substr(at, end - at));
        ASSERT_EQ(rows.size(), 3u) << result.output;
        const char* names[] = { "CLEARED.TXT", "ARCHIVED.TXT", "PLAIN.TXT" };
        for (std::size_t k = 0; k < rows.size(); k++) {
            EXPECT_NE(rows[k].find(names[k]), std::string::npos) << rows[k];
            EXPECT_EQ(rows[k].find("No Backup") != std::string::npos, c.marked[k]) << rows[k];
        }
    }
}

// Names the search never gives: one with CR or LF, which no one-line command
// can name safely. Other control bytes stay listable.
TEST_F(SearchTest, LeavesOutNamesNoCommandLineCanCarry)
{
    for (const char* name : { "a\r", "b\nc", "\r", "d.t\nt" })
        dir.file(name, some_time);
    dir.file("tab\tname", some_time);
    dir.file("KEEP.TXT", some_time);
    EXPECT_EQ(host_names_found(pattern("*.*")), (Names{ "KEEP.TXT", "tab\tname" }));
}

// Local time is what localtime_r gives, also where the offset changes twice
// within one UTC day, or by odd seconds.
TEST_F(SearchTest, TimesAreLocaltimesInEveryZone)
{
    const char* saved = std::getenv("TZ");
    std::string saved_zone = saved != nullptr ? saved : "";
    const struct {
        const char* zone;
        time_t mtime;
    } cases[] = {
        { "XST-1XDT,M3.2.0/3,M3.2.0/13", 3666570752 },
        { "XST-1XDT,M3.2.0/3,M3.2.0/13", 3666570752 - 7 * 3600 },
        { "XST-1XDT,M3.2.0/3,M3.2.0/13", 3666570752 + 7 * 3600 },
        { "AST+3:00:07ADT,M4.1.0/1:00:01,M10.5.0", 1700000000 },
        { "UTC0", 1700000001 },
    };
    int index = 0;
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        std::string name = "T" + std::to_string(index++);
        dir.file(name, c.mtime);
        DirEntry entry = only_entry(pattern(name));
        struct tm parts;
        ASSERT_NE(localtime_r(&c.mtime, &parts), nullptr);
        EXPECT_EQ(entry.time, (unsigned)(parts.tm_hour << 11 | parts.tm_min << 5 | parts.tm_sec / 2))
            << c.zone << " " << c.mtime;
        EXPECT_EQ(entry.date, (unsigned)((parts.tm_year - 80) << 9 | (parts.tm_mon + 1) << 5 | parts.tm_mday));
    }
    if (saved != nullptr)
        setenv("TZ", saved_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A pathname that begins with '/' is a host path, whatever drive C is; one
// that begins with '\' starts at the root of the current drive.
TEST_F(SearchTest, AbsoluteHostPathsMeanThemselves)
{
    dir.directory("three");
    dir.directory("elsewhere");
    dir.file("three/HOST.TXT", some_time);
    map_drive('C', dir / "elsewhere");
    EXPECT_EQ(names_found(dir.path() + "/three/*.*"), (Names{ "HOST.TXT" }));
    EXPECT_EQ(names_found(dir.path() + "/THREE/*.*"), (Names{ "HOST.TXT" }));
    ASSERT_EQ(chdir((dir / "elsewhere").c_str()), 0);
    int code = 0;
    search_all("\\three\\*.*", &code);
    EXPECT_EQ(code, DOS_PATH_NOT_FOUND);
    map_drive('C', dir.path());
    EXPECT_EQ(names_found("\\three\\*.*"), (Names{ "HOST.TXT" }));
}

// Through the real binary: which file -L takes when the newest one cannot be
// listed (a hidden or system DOS attribute, CR or LF in its name, the command
// file in any case) or can.
TEST(SearchEndToEnd, NewestUnlistableFileIsPassedOver)
{
    const struct {
        const char* newest;
        const char* dos_attribute;   // null: none
        const char* line;
    } cases[] = {
        { "NEWEST.TXT", "0x22", "WP OLDER.TXT\r\n" },
        { "NEWEST.TXT", "0x4", "WP OLDER.TXT\r\n" },
        { "NEWEST.TXT", "0x21", "WP NEWEST.TXT\r\n" },
        { "OLDER.TXT\r", nullptr, "WP OLDER.TXT\r\n" },
        { "OLDER.TXT\n", nullptr, "WP OLDER.TXT\r\n" },
        { "recdir$$.bat", nullptr, "WP OLDER.TXT\r\n" },
        { "Recdir$$.Bat", nullptr, "WP OLDER.TXT\r\n" },
        { "a\x01", nullptr, "WP 'a\x01'\r\n" },
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.file("OLDER.TXT", some_time - 100);
        dir.file(c.newest, some_time);
        if (c.dos_attribute != nullptr && !set_dos_attribute(dir / c.newest, c.dos_attribute))
            GTEST_SKIP() << "no user extended attributes here";
        RunOptions options;
        options.directory = dir.path();
        for (int run = 0; run < 2; run++) {
            RunResult result = run_recdir({ "-L" }, options);
            EXPECT_EQ(result.exit_code, 0) << c.newest;
            EXPECT_EQ(dir.read("RECDIR$$.BAT"), c.line) << c.newest << " run " << run;
        }
    }
}

// Through the real binary: an absolute host path is searched and named as it
// stands, whatever drive C is.
TEST(SearchEndToEnd, AbsolutePathsNameTheHostDirectory)
{
    ScratchDir dir;
    dir.directory("three");
    dir.file("three/FOUND.TXT", some_time);
    RunOptions options;
    options.directory = dir.path();
    options.env["RECDIR_DRIVE_C"] = dir.path();
    RunResult result = run_recdir({ "-L", dir.path() + "/three/*" }, options);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(dir.read("RECDIR$$.BAT"), "WP " + dir.path() + "/three/FOUND.TXT\r\n");
}

} // namespace
