// The Windows entry point: the argument words in UTF-8, Ctrl-C watched, and
// output that could not be written reported.
#include "console_control.h"
#include "console_screen.h"
#include "error_text.h"
#include "standard_output.h"
#include "text_screen.h"
#include "wide_text.h"

#include "driver/driver.h"

#include <string>
#include <vector>
#include <windows.h>

// The run's output that could not be written makes it fail, with one line on standard error.
static int exit_code_after_output(int code)
{
    unsigned long error = output_error();
    if (error == 0)
        return code;
    std::string line = "recdir: write error: " + error_text(error) + "\n";
    write_error_text(line.data(), (int)line.size());
    return EXIT_FAILED;
}

int wmain(int argc, wchar_t** argv)
{
    watch_console_control();
    std::vector<std::string> words;
    for (int k = 1; k < argc; k++)
        words.push_back(shown_utf8_text(argv[k]));
    std::vector<const char*> word_texts;
    for (const std::string& word : words)
        word_texts.push_back(word.c_str());
    int code = run_recdir((int)word_texts.size(), word_texts.data());
    restore_console(false);
    return exit_code_after_output(code);
}
