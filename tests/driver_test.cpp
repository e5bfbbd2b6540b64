// The whole run through the real binary: help, refused words and -L output.
#include "support/fixture.h"

#include <gtest/gtest.h>

static const char help_screen[] =
    "RECDIR   1.4\n"
    "----------------------------------------------------------\n"
    "Shows the most recently modified files in the specified\n"
    "directory and allows you to select one to be placed in the\n"
    "command written to RECDIR$$.BAT                    \n"
    "------------------------------------------------------------------\n"
    "Format: RECDIR pathname [-C] [-D] [-H] [-L] [-X]\n"
    "   -Ccommand    = Command to build instead of WP\n"
    "   -D           = Shell to DOS to issue cmd\n"
    "   -H           = Help\n"
    "   -L           = Auto select most recent file\n"
    "   -X           = Exclude .ARC .EXE .COM extensions from selection\n"
    "------------------------------------------------------------------\n"
    "----------------------------------------------------------\n";

// -H shows the help screen and ends with 1; the words after it are not read.
TEST(Arguments, HelpEndsTheRunWithOne)
{
    ScratchDir dir;
    for (auto words : { std::vector<std::string>{ "-H" }, { "-help" }, { "-H", "-Q" }, { "*.*", "-h", "x", "y" } }) {
        RunResult run = run_recdir(words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.output, help_screen);
    }
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}

// A switch outside the table, or a second pathname, is refused with its word.
TEST(Arguments, RefusedWordsShowTheWordAndHelp)
{
    ScratchDir dir;
    struct Case {
        std::vector<std::string> words;
        std::string shown;
    } cases[] = {
        { { "-" }, "-" },
        { { "-Q", "-H" }, "-Q" },
        { { "*.DOC", "*.TXT" }, "*.TXT" },
        { { "-L", "a", "-Z" }, "-Z" },
    };
    for (const auto& c : cases) {
        RunResult run = run_recdir(c.words, { .directory = dir.path() });
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.output, "Invalid command switch (" + c.shown + "). Processing Terminated\n" + help_screen);
    }
    EXPECT_FALSE(dir.exists("RECDIR$$.BAT"));
}
