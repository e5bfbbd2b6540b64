// The manual page: it renders without a warning and documents every switch.
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <regex>
#include <vector>

static const std::string page = RECDIR_TEST_SOURCE "/../doc/recdir.1";

// Standard output and standard error of a shell command, together.
static std::string command_output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

TEST(ManPage, RendersWithoutWarnings)
{
    EXPECT_EQ(command_output("LC_ALL=C.UTF-8 groff -ww -z -mandoc '" + page + "'"), "");
    std::string rendered = command_output("MANWIDTH=80 man -l '" + page + "'");
    EXPECT_NE(rendered.find("RECDIR(1)"), std::string::npos) << rendered;
}

// Every switch the help screen lists stands in the page as a switch of its own.
TEST(ManPage, NamesEverySwitchOfTheHelpScreen)
{
    std::string help = read_file(RECDIR_TEST_SOURCE "/expected/help_screen.txt");
    std::string rendered = command_output("MANWIDTH=200 man -l '" + page + "' | col -b");
    std::vector<std::string> switches;
    std::regex listed(R"(\[(-[A-Z])\])");
    for (std::sregex_iterator it(help.begin(), help.end(), listed), end; it != end; ++it)
        switches.push_back((*it)[1]);
    ASSERT_FALSE(switches.empty()) << help;
    for (const std::string& name : switches)
        EXPECT_TRUE(std::regex_search(rendered, std::regex("\n     " + name + "\\w*\\s"))) << name;
    for (const char* word : { "--help", "--version", "-E" })
        EXPECT_NE(rendered.find(word), std::string::npos) << word;
}
