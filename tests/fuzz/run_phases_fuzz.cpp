// The argument and pathname phases over any words: every text stays within its
// field, fields the phases do not own are untouched, and every refusal prints
// its message (nothing is printed when the run goes on).
#include "driver/driver.h"
#include "captured_output.h"
#include "fuzz_check.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const unsigned char untouched = 0xA5;

bool ends_within(const char* field, std::size_t width)
{
    return std::memchr(field, '\0', width) != nullptr;
}

bool is_flag(int value) { return value == 0 || value == 1; }

bool all_untouched(const void* bytes, std::size_t length)
{
    const unsigned char* p = (const unsigned char*)bytes;
    for (std::size_t i = 0; i < length; i++)
        if (p[i] != untouched)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    take_output();
    // Words separated by NUL, each in a block of exactly its size.
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<const char*> words;
    for (std::size_t at = 0; at < size;) {
        const char* start = (const char*)data + at;
        std::size_t length = strnlen(start, size - at);
        blocks.emplace_back(new char[length + 1]);
        std::memcpy(blocks.back().get(), start, length);
        blocks.back()[length] = '\0';
        words.push_back(blocks.back().get());
        at += length + 1;
    }

    std::unique_ptr<RunState> run(new RunState);
    std::memset(run.get(), untouched, sizeof *run);
    init_run_state(run.get());
    int code = 0;
    bool ended = parse_arguments((int)words.size(), words.data(), run.get(), &code) != 0;
    std::string printed = take_output();
    bool normalised = false;
    if (!ended) {
        FUZZ_CHECK(code == 0 && printed.empty());
        code = normalise_pathname(run.get());
        printed = take_output();
        normalised = true;
    }

    FUZZ_CHECK(code == 0 || code == EXIT_HELP || code == EXIT_FAILED);
    // A run the words end has said why (--help and --version end it with 0).
    FUZZ_CHECK(ended || code != 0 ? !printed.empty() : printed.empty());
    if (code == EXIT_FAILED)
        FUZZ_CHECK(printed.find(". Processing Terminated\n") != std::string::npos);
    if (code == EXIT_HELP)
        FUZZ_CHECK(printed.find("Format: RECDIR") != std::string::npos);
    FUZZ_CHECK(ends_within(run->command_word, sizeof run->command_word));
    FUZZ_CHECK(ends_within(run->pathname, sizeof run->pathname));
    FUZZ_CHECK(ends_within(run->directory_part, sizeof run->directory_part));
    FUZZ_CHECK(ends_within(run->special_pattern, sizeof run->special_pattern));
    FUZZ_CHECK(is_flag(run->auto_select) && is_flag(run->direct_run) && is_flag(run->exclude));
    FUZZ_CHECK(is_flag(run->special_in_force));
    FUZZ_CHECK(run->recency.count == 0);
    FUZZ_CHECK(all_untouched(run->recency.entries, sizeof run->recency.entries));
    FUZZ_CHECK(run->command_line[0] == '\0' && all_untouched(run->command_line + 1, sizeof run->command_line - 1));
    if (normalised && code == 0) {
        // The directory part is where the pathname begins; a special pattern keeps its prefix.
        FUZZ_CHECK(std::strncmp(run->pathname, run->directory_part, std::strlen(run->directory_part)) == 0);
        if (run->special_in_force)
            FUZZ_CHECK(std::strchr("!;~", run->special_pattern[0]) != nullptr);
    }
    return 0;
}
