// The Windows entry point: the argument words in UTF-8, Ctrl-C watched, and
// output that could not be written reported.
#include "console_control.h"
#include "console_screen.h"
#include "standard_output.h"
#include "wide_text.h"

#include "driver/run_state.h"

#include <string>
#include <vector>
#include <windows.h>

// Windows' text for an error, without the line end and the full stop it comes with.
static std::string error_text(unsigned long error)
{
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                      | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, (wchar_t*)&text, 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '
                                || message.back() == L'.'))
        message.pop_back();
    if (message.empty())
        return "error " + std::to_string(error);
    return shown_utf8_text(message);
}

// The run's output that could not be written makes it fail, with one line on standard error.
static int exit_code_after_output(int code)
{
    unsigned long error = output_error();
    if (error == 0)
        return code;
    write_error_line(("recdir: write error: " + error_text(error)).c_str());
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
