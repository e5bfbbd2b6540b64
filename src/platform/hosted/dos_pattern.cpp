// DOS pattern matching over packed names, and before the names are known.
#include "dos_pattern.h"

#include <cstring>

namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

std::string lower_text(const char* begin, const char* end)
{
    std::string text(begin, end);
    for (char& c : text)
        c = lower_ascii(c);
    return text;
}

// One part of a host name against the pattern's part: past either end the
// text reads as the blanks that fill a DOS field.
bool part_matches(const std::string& pattern, const char* name, const char* end)
{
    std::size_t length = (std::size_t)(end - name);
    for (std::size_t i = 0; i < pattern.size() || i < length; i++) {
        if (i >= pattern.size())
            return false;
        if (pattern[i] == '*')
            return true;
        if (pattern[i] == '?')
            continue;
        if (i >= length || lower_ascii(name[i]) != pattern[i])
            return false;
    }
    return true;
}

// Fills places [at, end) from text up to its end, or a '.' that ends the
// field; the text left.
const char* fill_field(const char* text, char* fields, int at, int end, bool dot_ends)
{
    for (; *text != '\0' && !(dot_ends && *text == '.'); text++) {
        if (at < end && *text == '*')
            while (at < end)
                fields[at++] = '?';
        else if (at < end)
            fields[at++] = upper_ascii(*text);
    }
    return text;
}

bool fields_match(const char pattern[DOS_FIELDS_WIDTH], const char fields[DOS_FIELDS_WIDTH])
{
    for (int i = 0; i < DOS_FIELDS_WIDTH; i++)
        if (pattern[i] != '?' && pattern[i] != fields[i])
            return false;
    return true;
}

// '#' in an alias's form stands for any digit of its number.
bool form_matches(const char pattern[DOS_FIELDS_WIDTH], const char form[DOS_FIELDS_WIDTH])
{
    for (int i = 0; i < DOS_FIELDS_WIDTH; i++) {
        char want = pattern[i];
        if (want == '?' || want == form[i])
            continue;
        if (form[i] != '#' || want < '0' || want > '9')
            return false;
    }
    return true;
}

bool some_alias_may_match(const DosPattern& pattern, PackedName family)
{
    for (int digits = 1; digits <= ALIAS_NUMBER_DIGITS; digits++) {
        char form[DOS_FIELDS_WIDTH];
        alias_form(family, digits, form);
        if (form_matches(pattern.fields, form))
            return true;
    }
    return false;
}

} // namespace

void split_search_pattern(const char* pattern, std::string* directory, const char** last_part)
{
    const char* cut = pattern;
    if (pattern[0] != '\0' && pattern[1] == ':')
        cut = pattern + 2;
    for (const char* p = pattern; *p != '\0'; p++)
        if (*p == '\\' || *p == '/')
            cut = p + 1;
    directory->assign(pattern, (std::size_t)(cut - pattern));
    *last_part = cut;
}

void make_dos_pattern(const char* last_part, DosPattern* pattern)
{
    std::memset(pattern->fields, ' ', sizeof pattern->fields);
    const char* rest = fill_field(last_part, pattern->fields, 0, DOS_BASE_WIDTH, true);
    if (*rest == '.')
        fill_field(rest + 1, pattern->fields, DOS_BASE_WIDTH, DOS_FIELDS_WIDTH, false);
    pattern->matches_all = true;
    for (char c : pattern->fields)
        if (c != '?')
            pattern->matches_all = false;
    const char* end = last_part + std::strlen(last_part);
    const char* dot = std::strrchr(last_part, '.');
    pattern->host_base = lower_text(last_part, dot != nullptr ? dot : end);
    pattern->host_extension = dot != nullptr ? lower_text(dot + 1, end) : "";
    pattern->host_names = true;
}

bool host_name_matches(const DosPattern& pattern, const char* host_name)
{
    if (!pattern.host_names)
        return false;
    if (pattern.matches_all)
        return true;
    // Most names of a narrow pattern's directory fail at their first character.
    char first = pattern.host_base.empty() ? '\0' : pattern.host_base[0];
    if (first != '\0' && first != '?' && first != '*' && lower_ascii(host_name[0]) != first)
        return false;
    const char* end = host_name + std::strlen(host_name);
    const char* dot = std::strrchr(host_name, '.');
    const char* base_end = dot != nullptr ? dot : end;
    return part_matches(pattern.host_base, host_name, base_end)
        && part_matches(pattern.host_extension, dot != nullptr ? dot + 1 : end, end);
}

bool pattern_matches(const DosPattern& pattern, PackedName name)
{
    if (pattern.matches_all)
        return true;
    char fields[DOS_FIELDS_WIDTH];
    unpack_short_fields(name, fields);
    return fields_match(pattern.fields, fields);
}

// A valid 8.3 name takes an alias when an earlier name differs from it in
// case only; spelled in capitals, it sorts before every other spelling of it
// and keeps its plain form.
bool pattern_may_match(const DosPattern& pattern, const NameKey& key)
{
    if (pattern.matches_all)
        return true;
    if (key.needs_alias)
        return some_alias_may_match(pattern, key.packed);
    return pattern_matches(pattern, key.packed) || (key.folded && some_alias_may_match(pattern, family_of_plain(key.packed)));
}

// A DOS name of a host name holds, at each place before its stem ends, the
// host name's next character that is neither a blank nor a '.' (as DOS spells
// it, '_' where DOS refuses it); past there only '~', the alias's digits or
// blanks. So a pattern's leading letters and signs must be the host name's.
bool dos_name_may_match(const DosPattern& pattern, const char* host_name)
{
    const char* p = host_name;
    for (int place = 0; place < DOS_BASE_WIDTH; place++) {
        char wanted = pattern.fields[place];
        if (wanted == '?' || wanted == '~' || wanted == ' ' || (wanted >= '0' && wanted <= '9'))
            break;
        while (*p == ' ' || *p == '.')
            p++;
        if (*p == '\0')
            return false;
        unsigned digit = dos_digit((unsigned char)*p++);
        if ((digit != 0 ? dos_digit_chars[digit] : '_') != wanted)
            return false;
    }
    return pattern_may_match(pattern, plain_name_or_family(host_name));
}
