// The alias builder over any directory of names: every DOS name is a valid 8.3
// name, unique in its directory, and a valid 8.3 host name keeps its own form
// unless an earlier name has it already. The names of one extension, named
// alone, get the names the whole directory gives them, and so do a few
// names worked out from the names that can decide them; and a pattern that a
// DOS name matches is never ruled out before naming.
#include "dos_pattern.h"
#include "few_names.h"
#include "fuzz_check.h"
#include "short_names.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Names separated by '/' (which no host name holds), in byte order, once each.
    std::vector<std::string> names;
    std::string input((const char*)data, size);
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = std::min(input.find('/', at), input.size());
        std::string name = input.substr(at, end - at);
        if (!name.empty() && name.find('\0') == std::string::npos)
            names.push_back(name);
        at = end + 1;
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());

    std::vector<const char*> host_names;
    for (const std::string& name : names)
        host_names.push_back(name.c_str());
    std::vector<PackedName> dos(names.size());
    assign_short_names(host_names.data(), host_names.size(), dos.data());

    std::set<PackedName> seen;
    std::set<std::string> plain_taken;
    for (std::size_t i = 0; i < names.size(); i++) {
        FUZZ_CHECK(dos[i] != 0);
        FUZZ_CHECK(seen.insert(dos[i]).second);
        char text[SHORT_NAME_WIDTH];
        unpack_short_name(dos[i], text);
        FUZZ_CHECK(plain_short_name(text) == dos[i]);
        if (plain_short_name(host_names[i]) != 0 && plain_taken.insert(upper(names[i])).second)
            FUZZ_CHECK(upper(names[i]) == text);
    }

    std::set<PackedName> extensions;
    for (const char* name : host_names)
        extensions.insert(extension_of(name));
    for (PackedName extension : extensions) {
        std::vector<const char*> alike;
        std::vector<PackedName> whole;
        for (std::size_t i = 0; i < names.size(); i++)
            if (extension_of(host_names[i]) == extension) {
                alike.push_back(host_names[i]);
                whole.push_back(dos[i]);
            }
        std::vector<PackedName> alone(alike.size());
        assign_short_names(alike.data(), alike.size(), alone.data());
        FUZZ_CHECK(alone == whole);
    }

    // A few names spread over the directory, each given the name the whole
    // directory gives it, by as many passes over all names as it asks for.
    if (!names.empty()) {
        std::vector<std::size_t> chosen;
        for (std::size_t k = 0; k < 4 && k < names.size(); k++) {
            std::size_t i = (k * 7919 + size) % names.size();
            if (std::find(chosen.begin(), chosen.end(), i) == chosen.end())
                chosen.push_back(i);
        }
        std::vector<const char*> few_names;
        for (std::size_t i : chosen)
            few_names.push_back(host_names[i]);
        FewNames few(few_names);
        for (int pass = 0; !few.settled(); pass++) {
            FUZZ_CHECK(pass <= DOS_BASE_WIDTH);
            std::vector<const char*> wanted;
            for (const char* name : host_names)
                if (few.wants(name))
                    wanted.push_back(name);
            few.decide(wanted);
        }
        for (std::size_t k = 0; k < chosen.size(); k++)
            FUZZ_CHECK(few.dos_name(k) == dos[chosen[k]]);
    }

    for (std::size_t i = 0; i < names.size(); i++) {
        char text[SHORT_NAME_WIDTH];
        unpack_short_name(dos[i], text);
        DosPattern pattern;
        make_dos_pattern(text, &pattern);
        FUZZ_CHECK(pattern_matches(pattern, dos[i]));
        FUZZ_CHECK(pattern_may_match(pattern, plain_name_or_family(host_names[i])));
        FUZZ_CHECK(dos_name_may_match(pattern, host_names[i]));
    }
    // Any text as a pattern: the first name's.
    if (!names.empty()) {
        DosPattern pattern;
        make_dos_pattern(host_names[0], &pattern);
        for (std::size_t i = 0; i < names.size(); i++)
            if (pattern_matches(pattern, dos[i])) {
                FUZZ_CHECK(pattern_may_match(pattern, plain_name_or_family(host_names[i])));
                FUZZ_CHECK(dos_name_may_match(pattern, host_names[i]));
            }
    }
    return 0;
}
