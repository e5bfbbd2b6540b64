// Process services over Windows: the environment in UTF-8, the current
// directory, and the interpreter handed the command line as it stands.
#include "scratch_directory.h"
#include "wide_text.h"

#include "platform/process.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wine's drive Z: is the root of the host's files.
std::string windows_path(std::string host_path)
{
    for (char& c : host_path)
        if (c == '/')
            c = '\\';
    return "Z:" + host_path;
}

const std::string recorder = windows_path(RECDIR_TEST_RECORDER);

std::string value_of(const char* name, int maximum_length = 255)
{
    char* value = get_env_value(name, maximum_length);
    if (value == nullptr)
        return "(none)";
    std::string text = value;
    release_block(value);
    return text;
}

} // namespace

// Values come from Windows' own environment, so that any name is spelled;
// one too long is cut at the start of a character; the name matches whole.
TEST(EnvironmentValues, ReadAsUtf8)
{
    SetEnvironmentVariableW(L"RECDIR_TEST_X", L"\u00DCber \u65E5\u672C");
    SetEnvironmentVariableW(L"RECDIR_TEST_XY", L"other");
    SetEnvironmentVariableW(L"RECDIR_TEST_EMPTY", L"");
    EXPECT_EQ(value_of("RECDIR_TEST_X="), "\xC3\x9C" "ber \xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(value_of("RECDIR_TEST_X=", 3), "\xC3\x9C" "b");
    EXPECT_EQ(value_of("RECDIR_TEST_X=", 1), "");
    EXPECT_EQ(value_of("RECDIR_TEST_X=", 8), "\xC3\x9C" "ber ");
    EXPECT_EQ(value_of("RECDIR_TEST_EMPTY="), "");
    EXPECT_EQ(value_of("RECDIR_TEST_NONE="), "(none)");
    SetEnvironmentVariableW(L"RECDIR_TEST_X", nullptr);
    EXPECT_EQ(value_of("RECDIR_TEST_X="), "(none)");
}

TEST(CurrentDirectory, LeftAndComeBackTo)
{
    ScratchDirectory dir;
    char start[CURRENT_DIR_WIDTH];
    ASSERT_EQ(get_current_dir(0, start), 0);
    std::string scratch = dir.path();
    scratch.pop_back();
    ASSERT_EQ(change_dir(scratch.c_str()), 0);
    char there[CURRENT_DIR_WIDTH];
    ASSERT_EQ(get_current_dir(0, there), 0);
    EXPECT_EQ(there, scratch);
    EXPECT_EQ(get_current_dir(get_current_drive() + 1, there), 0);
    EXPECT_EQ(there, scratch);
    EXPECT_EQ(change_dir((dir.path() + "missing").c_str()), DOS_PATH_NOT_FOUND);
    ASSERT_EQ(change_dir(start), 0);
    char back[CURRENT_DIR_WIDTH];
    ASSERT_EQ(get_current_dir(0, back), 0);
    EXPECT_STREQ(back, start);
}

TEST(NormalFile, NotADirectoryHiddenOrSystem)
{
    ScratchDirectory dir;
    dir.file("cmd.exe", utc_ticks(2024, 1, 1, 0, 0, 0));
    dir.file("hidden.exe", utc_ticks(2024, 1, 1, 0, 0, 0));
    dir.set_attributes("hidden.exe", FILE_ATTRIBUTE_HIDDEN);
    dir.directory("folder.exe");
    EXPECT_EQ(find_normal_file((dir.path() + "cmd.exe").c_str()), 0);
    EXPECT_EQ(find_normal_file((dir.path() + "hidden.exe").c_str()), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(find_normal_file((dir.path() + "folder.exe").c_str()), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(find_normal_file((dir.path() + "missing.exe").c_str()), DOS_FILE_NOT_FOUND);
}

// The interpreter gets the command between one pair of quotes after /s /c,
// exactly as built: no '%' doubled, no line end.
TEST(Interpreter, HandedTheCommandAsItStands)
{
    ScratchDirectory dir;
    SetEnvironmentVariableW(L"RECDIR_TEST_RECORD", dir.wide("record.txt").c_str());
    EXPECT_EQ(run_interpreter(recorder.c_str(), "type \"50%off & more (v2).txt\" \xC3\x9C\r\n"), 0);
    EXPECT_EQ(dir.read("record.txt"),
              "\"" + recorder + "\" /s /c \"type \"50%off & more (v2).txt\" \xC3\x9C\"");
}

TEST(Interpreter, LaunchFailuresAndLengths)
{
    ScratchDirectory dir;
    EXPECT_EQ(run_interpreter((dir.path() + "missing.exe").c_str(), "type x\r\n"), -DOS_FILE_NOT_FOUND);
    SetEnvironmentVariableW(L"RECDIR_TEST_RECORD", dir.wide("record.txt").c_str());
    std::string longest(8000, 'x');
    EXPECT_EQ(run_interpreter(recorder.c_str(), (longest + std::string(200, 'y')).c_str()), -DOS_BAD_LENGTH);
    EXPECT_FALSE(dir.exists("record.txt"));
}
