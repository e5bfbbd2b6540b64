// The name matchers over any name and pattern: results in range, nothing read
// past a terminator (exact-size copies), and the matches every name must give.
#include "fuzz_check.h"
#include "selection/name_patterns.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A copy in a block of exactly its size, so that a read past its end is caught.
std::unique_ptr<char[]> exact_copy(const std::string& text)
{
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

// A name as the search gives it: 1 to 8 characters, optionally '.' and 1 to 3
// more, none of them '.', '?', '*' or a control byte.
bool is_found_name(const std::string& name)
{
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3 || (dot != std::string::npos && extension.empty()))
        return false;
    for (char c : base + extension)
        if (c == '.' || c == '?' || c == '*' || (unsigned char)c < 0x21 || c == 0x7F)
            return false;
    return true;
}

int matched(int (*match)(const char*, const char*), const std::string& name, const std::string& pattern)
{
    std::unique_ptr<char[]> n = exact_copy(name);
    std::unique_ptr<char[]> p = exact_copy(pattern);
    return match(n.get(), p.get());
}

int matched_host(int (*match)(const char*, const char*, NameForm), const std::string& name, const std::string& pattern)
{
    std::unique_ptr<char[]> n = exact_copy(name);
    std::unique_ptr<char[]> p = exact_copy(pattern);
    return match(n.get(), p.get(), HOST_NAME);
}

// A host's name as a Linux directory holds it: 1 to 255 bytes, no '/'; here
// also no '?' or '*', which would read as wildcards in the name as a pattern.
bool is_host_name(const std::string& name)
{
    return !name.empty() && name.size() < HOST_NAME_POSITIONS && name.find_first_of("/?*") == std::string::npos;
}

// The same checks over a host's name: results in range, the prefix choosing,
// and a name matching itself.
void check_host_form(const std::string& name, const std::string& pattern)
{
    int wildcard = matched_host(match_wildcard, name, pattern);
    FUZZ_CHECK(wildcard == 0 || wildcard == 1);
    int special = matched_host(match_special, name, pattern);
    if (!pattern.empty() && pattern[0] == '!')
        FUZZ_CHECK(special == matched_host(match_in_order, name, pattern));
    if (!pattern.empty() && pattern[0] == ';')
        FUZZ_CHECK(special == matched_host(match_without_vowels, name, pattern));
    if (!pattern.empty() && pattern[0] == '~')
        FUZZ_CHECK(special == matched_host(match_sounds_alike, name, pattern));
    if (!is_host_name(name))
        return;
    FUZZ_CHECK(matched_host(match_wildcard, name, name) == 0);
    FUZZ_CHECK(matched_host(match_special, name, "!" + name) == 0);
    FUZZ_CHECK(matched_host(match_special, name, ";") == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // name NUL pattern
    std::string input((const char*)data, size);
    std::size_t cut = input.find('\0');
    std::string name = input.substr(0, cut);
    std::string pattern = cut == std::string::npos ? "" : input.substr(cut + 1);
    pattern = pattern.substr(0, pattern.find('\0'));

    int wildcard = matched(match_wildcard, name, pattern);
    FUZZ_CHECK(wildcard == 0 || wildcard == 1);
    FUZZ_CHECK(matched(match_wildcard, name, "*.*") == 0);
    int special = matched(match_special, name, pattern);
    switch (pattern.empty() ? '\0' : pattern[0]) {
    case '!':
        FUZZ_CHECK(special == matched(match_in_order, name, pattern));
        break;
    case ';':
        FUZZ_CHECK(special == matched(match_without_vowels, name, pattern));
        FUZZ_CHECK(special == 0 || special == 1);
        break;
    case '~':
        FUZZ_CHECK(special == matched(match_sounds_alike, name, pattern));
        FUZZ_CHECK(special == 0 || special == 1);
        break;
    default:
        break;
    }

    check_host_form(name, pattern);

    std::unique_ptr<char[]> text = exact_copy(name);
    char code[5];
    soundex_code(code, text.get());
    FUZZ_CHECK(std::strlen(code) == (name.empty() ? 0u : 4u));

    if (!is_found_name(name))
        return 0;
    // A found name matches itself under every comparison that keeps its characters.
    FUZZ_CHECK(matched(match_wildcard, name, name) == 0);
    FUZZ_CHECK(matched(match_special, name, "!" + name) == 0);
    FUZZ_CHECK(matched(match_special, name, "!") == 0);
    FUZZ_CHECK(matched(match_special, name, ";") == 0);
    FUZZ_CHECK(matched(match_special, name, ";" + name) == 0);
    if (name.find('~') == std::string::npos)
        FUZZ_CHECK(matched(match_special, name, "~" + name) == 0);
    return 0;
}
