// The search over a Windows directory: which files find_first and find_next
// give, under which DOS names, in which order and with which attribute, time
// and size.
#include "scratch_directory.h"

#include "platform/command_file.h"
#include "platform/dir_entry.h"
#include "platform/list_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::uint64_t some_time = utc_ticks(2024, 5, 6, 7, 8, 10);
const std::uint64_t second = 10000000;

std::vector<DirEntry> found(const std::string& pattern, int attribute = 0)
{
    std::vector<DirEntry> entries;
    DirEntry entry = {};
    for (int code = find_first(pattern.c_str(), attribute, &entry); code == 0; code = find_next(&entry))
        entries.push_back(entry);
    return entries;
}

// The long names found, in delivery order.
std::string names(const std::string& pattern, int attribute = 0)
{
    std::string text;
    for (const DirEntry& entry : found(pattern, attribute))
        text += (text.empty() ? "" : " ") + std::string(entry.host_name);
    return text;
}

} // namespace

// As DOS finds them: normal files (read-only ones too) always, hidden and
// system files and directories only when asked for; "." and ".." never. This
// program's command file is found, and known as the command file in any
// case, which the scan then leaves out.
TEST(WindowsSearch, WhichEntriesAreFound)
{
    ScratchDirectory dir;
    dir.file("plain.txt", some_time);
    dir.file("locked.txt", some_time);
    dir.file("hidden.txt", some_time);
    dir.file("system.txt", some_time);
    dir.file("recdir$$.bat", some_time);
    dir.directory("folder");
    dir.set_attributes("locked.txt", FILE_ATTRIBUTE_READONLY);
    dir.set_attributes("hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    dir.set_attributes("system.txt", FILE_ATTRIBUTE_SYSTEM);
    const std::string all = dir.path() + "*.*";
    EXPECT_EQ(names(all), "locked.txt plain.txt recdir$$.bat");
    EXPECT_EQ(names(all, ATTRIBUTE_HIDDEN), "hidden.txt locked.txt plain.txt recdir$$.bat");
    EXPECT_EQ(names(all, ATTRIBUTE_SYSTEM), "locked.txt plain.txt recdir$$.bat system.txt");
    EXPECT_EQ(names(all, ATTRIBUTE_DIRECTORY), "folder locked.txt plain.txt recdir$$.bat");
    for (const DirEntry& entry : found(all))
        EXPECT_EQ(is_command_file(&entry), std::string(entry.host_name) == "recdir$$.bat") << entry.host_name;
}

// The attribute is the file's own, as Windows reports it: read-only, and the
// archive bit that "No Backup" shows (which Wine sets on every file), a real
// record of the backup on every file.
TEST(WindowsSearch, AttributesAreTheFilesOwn)
{
    ScratchDirectory dir;
    dir.file("backed.txt", some_time);
    dir.file("changed.txt", some_time);
    dir.file("locked.txt", some_time);
    dir.set_attributes("backed.txt", FILE_ATTRIBUTE_NORMAL);
    dir.set_attributes("changed.txt", FILE_ATTRIBUTE_ARCHIVE);
    dir.set_attributes("locked.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    std::vector<DirEntry> entries = found(dir.path() + "*.*");
    ASSERT_EQ(entries.size(), 3u);
    for (const DirEntry& entry : entries) {
        DWORD own = GetFileAttributesW(dir.wide(entry.host_name).c_str());
        EXPECT_EQ(entry.attribute, own & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE)) << entry.host_name;
        EXPECT_TRUE(backup_mark_known(&entry)) << entry.host_name;
    }
    EXPECT_EQ(entries[1].attribute & ATTRIBUTE_ARCHIVE, ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(entries[2].attribute, ATTRIBUTE_READ_ONLY | ATTRIBUTE_ARCHIVE);
}

// Every file has the DOS name of the shared alias rule, whatever 8.3 names
// the volume keeps; a pattern matches either name.
TEST(WindowsSearch, PatternsMatchTheLongNameOrTheDosName)
{
    ScratchDirectory dir;
    dir.file("CMakeLists.txt", some_time);
    dir.file("a b.txt", some_time);
    dir.file("meeting-notes.md", some_time);
    dir.file("README", some_time);
    std::vector<DirEntry> entries = found(dir.path() + "*.*");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_STREQ(entries[0].name, "CMAKEL~1.TXT");
    EXPECT_STREQ(entries[1].name, "README");
    EXPECT_STREQ(entries[2].name, "AB~1.TXT");
    EXPECT_STREQ(entries[3].name, "MEETIN~1.MD");
    const struct {
        const char* pattern;
        const char* names;
    } cases[] = {
        { "*.md", "meeting-notes.md" },
        { "CMAKEL~1.TXT", "CMakeLists.txt" },
        { "cmake*.*", "CMakeLists.txt" },
        { "meeting-notes.md", "meeting-notes.md" },
        { "?b~1.*", "a b.txt" },
        { "read*", "README" },
        { "*.txt", "CMakeLists.txt a b.txt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(dir.path() + c.pattern), c.names) << c.pattern;
}

// Files of one two-second slot come newest first by their full times, then
// in the byte order of their names; the DOS words are the slot's.
TEST(WindowsSearch, FilesOfOneSlotByTheirFullTimes)
{
    ScratchDirectory dir;
    const std::uint64_t slot = utc_ticks(2024, 5, 6, 10, 0, 0);
    dir.file("a.txt", slot);
    dir.file("b.txt", slot + second + 9 * second / 10);
    dir.file("c.txt", slot + second / 2);
    dir.file("d.txt", slot + second / 2);
    dir.file("e.txt", slot + 2 * second);
    std::vector<DirEntry> entries = found(dir.path() + "*.*");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(names(dir.path() + "*.*"), "b.txt c.txt d.txt a.txt e.txt");
    EXPECT_EQ(entries[0].time, entries[3].time);
    EXPECT_NE(entries[0].time, entries[4].time);
}

TEST(WindowsSearch, SizesKeepAllTheirBits)
{
    ScratchDirectory dir;
    dir.file("BIG.DAT", some_time);
    HANDLE file = CreateFileW(dir.wide("BIG.DAT").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size;
    size.QuadPart = 5000000000LL;
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
    std::vector<DirEntry> entries = found(dir.path() + "BIG.DAT");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size, 5000000000LL);
}

// A pattern that matches nothing gives 2, a directory that is not there 3,
// and the search ends with 18.
TEST(WindowsSearch, ErrorCodesAreDoss)
{
    ScratchDirectory dir;
    dir.file("only.txt", some_time);
    DirEntry entry = {};
    EXPECT_EQ(find_first((dir.path() + "*.doc").c_str(), 0, &entry), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(find_first((dir.path() + "missing\\*.*").c_str(), 0, &entry), DOS_PATH_NOT_FOUND);
    ASSERT_EQ(find_first((dir.path() + "*.*").c_str(), 0, &entry), 0);
    EXPECT_EQ(find_next(&entry), DOS_NO_MORE_FILES);
}
