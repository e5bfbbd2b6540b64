// The search for the newest files: the list the scan makes from it is the
// list the whole search gives, entry for entry, DOS names and all, also where
// aliases hang on names the list never shows, where local times cross an
// offset change, where a two-second slot is shared, and where the newest
// files are left out by the scan's own rules.
#include "platform/dir_entry.h"
#include "selection/recency_list.h"
#include "selection/scan.h"

#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

namespace {

const time_t some_time = 1700000000;

struct Listed {
    std::string name;
    std::string host_name;
    unsigned date;
    unsigned time;
    long long size;

    bool operator==(const Listed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Listed& listed)
{
    return out << listed.name << " " << listed.host_name << " " << listed.date << ":" << listed.time;
}

std::vector<Listed> listed(const RecencyList& list)
{
    std::vector<Listed> entries;
    for (int i = 0; i < list.count; i++) {
        const DirEntry& entry = list.entries[i];
        entries.push_back(Listed{ entry.name, entry.host_name, entry.date, entry.time, entry.size });
    }
    return entries;
}

// The list as the scan makes it, over the search for the newest.
std::vector<Listed> scanned(const std::string& pattern)
{
    RecencyList list = {};
    EXPECT_EQ(scan_directory(&list, pattern.c_str(), nullptr, false), 0);
    return listed(list);
}

// The same list from every file the search finds, by the scan's rules.
std::vector<Listed> from_every_file(const std::string& pattern)
{
    RecencyList list = {};
    DirEntry entry = {};
    for (int code = find_first(pattern.c_str(), 0, &entry); code == 0; code = find_next(&entry)) {
        if (!would_keep(&list, &entry))
            continue;
        DirEntry kept = entry;
        EXPECT_EQ(complete_entry(&kept), 0);
        if ((kept.attribute & (ATTRIBUTE_HIDDEN | ATTRIBUTE_SYSTEM)) == 0)
            insert_entry(&list, &kept);
    }
    return listed(list);
}

std::vector<std::string> host_names(const std::vector<Listed>& entries)
{
    std::vector<std::string> names;
    for (const Listed& entry : entries)
        names.push_back(entry.host_name);
    return names;
}

std::vector<std::string> dos_names(const std::vector<Listed>& entries)
{
    std::vector<std::string> names;
    for (const Listed& entry : entries)
        names.push_back(entry.name);
    return names;
}

void set_time(const std::string& path, time_t seconds, long nanoseconds)
{
    struct timespec times[2] = { { seconds, nanoseconds }, { seconds, nanoseconds } };
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

std::string numbered(const char* prefix, int number, const char* suffix, int width = 2)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%0*d%s", prefix, width, number, suffix);
    return text;
}

// Restores TZ when the test ends.
class ZoneSetting {
public:
    explicit ZoneSetting(const char* zone)
    {
        const char* saved = std::getenv("TZ");
        had_ = saved != nullptr;
        if (had_)
            saved_ = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneSetting()
    {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    std::string saved_;
};

} // namespace

// Two families whose stems share five places: from ~10 on both aliases keep
// those five, so the later family's numbers skip the earlier one's. The
// newest file's alias depends on eleven old files the list never shows, and
// a real name with '~', never listed either, takes a number of the later
// family too.
TEST(NewestSearch, AliasesCountTheUnlistedNamesOfTheirGroup)
{
    ScratchDir dir;
    for (int n = 1; n <= 11; n++)
        dir.file(numbered("meetina-", n, ".md"), some_time - 100000 - n);
    dir.file("MEETIX~3.MD", some_time - 200000);
    for (int n = 1; n <= 12; n++)
        dir.file(numbered("meetix-", n, ".md"), some_time - 1000 + n);
    for (int n = 1; n <= 30; n++)
        dir.file(numbered("other", n, ".txt"), some_time - 50000 - n);
    std::vector<Listed> list = scanned(dir / "*.*");
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[0].host_name, "meetix-12.md");
    // meetix-01 to -08 are ~1, ~2 and ~4 to ~9 (~3 is a real name); from -09
    // on they take the numbers that meetina's ~10 and ~11 leave.
    EXPECT_EQ(dos_names(list), (std::vector<std::string>{ "MEETI~15.MD", "MEETI~14.MD", "MEETI~13.MD", "MEETI~12.MD",
                                                          "MEETIX~9.MD", "MEETIX~8.MD", "MEETIX~7.MD", "MEETIX~6.MD",
                                                          "MEETIX~5.MD", "MEETIX~4.MD", "MEETIX~2.MD", "MEETIX~1.MD",
                                                          "OTHER01.TXT", "OTHER02.TXT", "OTHER03.TXT" }))
        << testing::PrintToString(list);
    EXPECT_EQ(list, from_every_file(dir / "*.*"));
}

// One family alone is numbered by counting the names before each listed one:
// the numbers go on past 9 and past 99, where the stem gives up its places,
// and a name in capitals keeps its plain form while another spelling of it
// takes an alias.
TEST(NewestSearch, OneFamilyIsNumberedInByteOrder)
{
    ScratchDir dir;
    for (int n = 0; n < 120; n++)
        dir.file(numbered("report-", n, ".txt", 3), some_time - 10000 + (n % 7) * 100 + n);
    dir.file("README.TXT", some_time - 5);
    dir.file("readme.txt", some_time - 4);
    std::vector<Listed> list = scanned(dir / "*.*");
    std::vector<Listed> expected = from_every_file(dir / "*.*");
    EXPECT_EQ(list, expected);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(dos_names(list)[0], "README~1.TXT");
    EXPECT_EQ(dos_names(list)[1], "README.TXT");
    // report-000 is ~1, so report-NNN is ~(NNN+1), its stem cut to what the number leaves.
    for (const Listed& entry : list) {
        if (entry.host_name.rfind("report-", 0) != 0)
            continue;
        int number = std::atoi(entry.host_name.c_str() + 7) + 1;
        std::string digits = std::to_string(number);
        std::string alias = std::string("REPORT").substr(0, 7 - digits.size()) + "~" + digits + ".TXT";
        EXPECT_EQ(entry.name, alias) << entry.host_name;
    }
}

// Local times cross the end of summer time: a file saved 30 minutes later in
// UTC shows a local time 30 minutes earlier, so the list's fifteenth is the
// file that is sixteenth by its UTC time.
TEST(NewestSearch, LocalTimesThatCrossAnOffsetChangeKeepTheirOrder)
{
    ZoneSetting zone("CET-1CEST,M3.5.0,M10.5.0/3");
    ScratchDir dir;
    const time_t change = 1698541200;  // 2023-10-29 01:00 UTC: 03:00 summer time becomes 02:00
    for (int n = 0; n < 14; n++)
        dir.file(numbered("new", n, ".txt"), change + 86400 + n * 600);
    dir.file("summer.txt", change - 10 * 60);   // 02:50 summer time
    dir.file("winter.txt", change + 20 * 60);   // 02:20 winter time
    for (int n = 0; n < 20; n++)
        dir.file(numbered("old", n, ".txt"), change - 86400 - n * 600);
    std::vector<Listed> list = scanned(dir / "*.*");
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[13].host_name, "new00.txt");
    EXPECT_EQ(list[14].host_name, "summer.txt");
    EXPECT_EQ(list, from_every_file(dir / "*.*"));
}

// Sixteen files share one two-second slot: the list keeps the newest full
// times, and of equal full times the first names in byte order.
TEST(NewestSearch, FilesOfOneSlotKeepTheirFullTimeOrder)
{
    ScratchDir dir;
    const struct {
        const char* name;
        long nanoseconds;
    } slot[] = {
        { "a01.txt", 100 }, { "a02.txt", 900 }, { "a03.txt", 500 }, { "a04.txt", 500 }, { "a05.txt", 700 },
        { "a06.txt", 200 }, { "a07.txt", 800 }, { "a08.txt", 300 }, { "a09.txt", 600 }, { "a10.txt", 400 },
        { "a11.txt", 100 }, { "a12.txt", 100 }, { "a13.txt", 950 }, { "a14.txt", 50 },  { "z15.txt", 100 },
        { "b16.txt", 100 },
    };
    for (const auto& file : slot) {
        dir.file(file.name, some_time);
        set_time(dir / file.name, some_time, file.nanoseconds);
    }
    for (int n = 0; n < 20; n++)
        dir.file(numbered("old", n, ".txt"), some_time - 3600 - n);
    std::vector<Listed> list = scanned(dir / "*.*");
    EXPECT_EQ(host_names(list), (std::vector<std::string>{ "a13.txt", "a02.txt", "a07.txt", "a05.txt", "a09.txt",
                                                           "a03.txt", "a04.txt", "a10.txt", "a08.txt", "a06.txt",
                                                           "a01.txt", "a11.txt", "a12.txt", "b16.txt", "z15.txt" }));
    EXPECT_EQ(list, from_every_file(dir / "*.*"));
}

// The newest files that the scan leaves out (hidden or system by their
// stored DOS attribute) leave room for the next ones: a second apart, or a
// day apart, so that the files left reach past the few kept beside the
// fifteen newest.
TEST(NewestSearch, HiddenNewestFilesMakeRoomForOlderOnes)
{
    const struct {
        time_t apart;
        std::vector<int> hidden;       // 0x2, the last one 0x4 (system)
        const char* first;
        const char* last;
    } cases[] = {
        { 1, { 39, 38, 30, 37 }, "file36.txt", "file21.txt" },
        { 86400, { 39, 38, 37, 36, 35, 34, 33, 32, 31, 30 }, "file29.txt", "file15.txt" },
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        for (int n = 0; n < 40; n++)
            dir.file(numbered("file", n, ".txt"), some_time + n * c.apart);
        for (std::size_t k = 0; k < c.hidden.size(); k++) {
            std::string path = dir / numbered("file", c.hidden[k], ".txt");
            if (setxattr(path.c_str(), "user.DOSATTRIB", k + 1 < c.hidden.size() ? "0x2" : "0x4", 4, 0) != 0)
                GTEST_SKIP() << "no user extended attributes here";
        }
        std::vector<Listed> list = scanned(dir / "*.*");
        ASSERT_EQ(list.size(), 15u);
        EXPECT_EQ(list[0].host_name, c.first);
        EXPECT_EQ(list[14].host_name, c.last);
        EXPECT_EQ(list, from_every_file(dir / "*.*"));
    }
}

// A pattern that a host name with a blank misses can match its alias, until
// the alias's number cuts the stem short of the pattern's letters: the 10th
// of the family and later are not found, however new.
TEST(NewestSearch, NamesFoundByTheirAliasAloneAreFoundWhileItMatches)
{
    ScratchDir dir;
    for (int n = 1; n <= 20; n++)
        dir.file(numbered("ab cdefg ", n, ".txt"), some_time + n);
    for (int n = 0; n < 20; n++)
        dir.file(numbered("abcdefzz", n, ".txt"), some_time - 1000 - n);
    std::vector<Listed> list = scanned(dir / "ABCDEF*.*");
    ASSERT_EQ(list.size(), 15u);
    std::vector<std::string> expected;
    for (int n = 9; n >= 1; n--)
        expected.push_back(numbered("ab cdefg ", n, ".txt"));
    for (int n = 0; n < 6; n++)
        expected.push_back(numbered("abcdefzz", n, ".txt"));
    EXPECT_EQ(host_names(list), expected);
    EXPECT_EQ(list, from_every_file(dir / "ABCDEF*.*"));
}

// Listings of many batches, read and stat'ed on several threads: every
// batch keeps its own newest, and the list is the whole directory's, with
// narrow patterns and names of many families alike.
TEST(NewestSearch, ManyBatchesGiveTheWholeDirectorysList)
{
    ScratchDir dir;
    const char* shapes[] = { "Meeting notes %d.md", "IMG_%04d.JPG", "report %d final.docx", "n%d.c", "F%07d.TXT" };
    for (int n = 0; n < 6000; n++) {
        char name[64];
        std::snprintf(name, sizeof name, shapes[n % 5], n * 7919 % 6000);
        // Times spread over about two years, with some files sharing a slot.
        dir.file(name, some_time - (time_t)((n * 104729L) % 60000000L / 2 * 2));
    }
    for (const char* pattern : { "*.*", "M*.*", "*.MD", "REP*.*", "n1*.c", "F000*.TXT", "IMG*.*" })
        EXPECT_EQ(scanned(dir / pattern), from_every_file(dir / pattern)) << pattern;
}

// Through the real binary: the list without -X is the list with it, where
// -X leaves nothing out, across an offset change and with the newest file
// named as the command file.
TEST(NewestSearchEndToEnd, ListIsTheWholeSearchesList)
{
    ScratchDir dir;
    const time_t change = 1698541200;
    for (int n = 0; n < 30; n++)
        dir.file(numbered("Meeting notes ", n, ".md"), change - 40 * 60 + n * 3 * 60);
    dir.file("line.sh", change + 3600);
    RunOptions options;
    options.directory = dir.path();
    options.env = { { "TZ", "CET-1CEST,M3.5.0,M10.5.0/3" }, { "RECDIR_COMMAND_FILE", dir / "line.sh" } };
    for (const std::vector<std::string>& words : { std::vector<std::string>{ "*.*" }, { "-L", "*.*" } }) {
        std::vector<std::string> with_x = words;
        with_x.insert(with_x.begin(), "-X");
        RunResult newest = run_recdir(words, options);
        std::string newest_line = dir.read("line.sh");
        RunResult whole = run_recdir(with_x, options);
        EXPECT_EQ(newest.exit_code, whole.exit_code);
        EXPECT_EQ(newest.output, whole.output);
        EXPECT_EQ(newest_line, dir.read("line.sh"));
        EXPECT_EQ(newest.output.find("line.sh"), std::string::npos) << newest.output;
    }
}
