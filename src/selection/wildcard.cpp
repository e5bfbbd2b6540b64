// The DOS wildcard match of a found name against a pattern with '?' and '*'.
#include "selection/name_patterns.h"

namespace {

// Where the texts part: a DOS name at every '.', a host's name at its last
// one, for the pattern as for the name (the dots before it are characters).
struct Parting {
    const char* name_dot;     // null: every '.'
    const char* pattern_dot;
    bool fold;                // ASCII letters compare without regard to case
};

const char* last_dot(const char* text)
{
    const char* dot = nullptr;
    for (; *text != '\0'; text++)
        if (*text == '.')
            dot = text;
    return dot;
}

bool is_separator(const char* at, const char* dot)
{
    return dot != nullptr ? at == dot : *at == '.';
}

bool ends_part(const char* at, const char* dot)
{
    return *at == '\0' || is_separator(at, dot);
}

char folded(char c, bool fold)
{
    return fold ? ascii_lower(c) : c;
}

// The walk of the DOS match: '?' takes one character or none at the end of a
// part, '*' the rest of a part; neither cursor passes its terminator.
int match_parts(const char* name, const char* pattern, const Parting& parting)
{
    if (pattern[0] == '*' && pattern[1] == '.' && pattern[2] == '*' && pattern[3] == '\0')
        return 0;
    const char* n = name;
    const char* p = pattern;
    for (;;) {
        while (!ends_part(n, parting.name_dot) && !ends_part(p, parting.pattern_dot) &&
               folded(*n, parting.fold) == folded(*p, parting.fold)) {
            n++;
            p++;
        }
        bool both_parted = is_separator(n, parting.name_dot) && is_separator(p, parting.pattern_dot);
        bool both_ended = *n == '\0' && *p == '\0';
        if (!both_parted && !both_ended) {
            if (*p == '?') {
                p++;
                if (!ends_part(n, parting.name_dot))
                    n++;
                continue;
            }
            if (*p != '*')
                return 1;
            while (!ends_part(n, parting.name_dot))
                n++;
            p++;
        }
        // Both cursors stand at the end of a part: step into the next one.
        if (*n == '\0') {
            if (*p == '\0')
                return 0;
        } else {
            n++;
        }
        if (is_separator(p, parting.pattern_dot))
            p++;
    }
}

} // namespace

// 0 when name matches pattern, 1 otherwise. A DOS name's bytes compare exactly
// and '.' parts the name from its extension in both texts; a host's name is
// parted at its last '.', the pattern too, and its letters fold.
int match_wildcard(const char* name, const char* pattern, NameForm form)
{
    if (form == DOS_NAME)
        return match_parts(name, pattern, Parting{ nullptr, nullptr, false });
    return match_parts(name, pattern, Parting{ last_dot(name), last_dot(pattern), true });
}

int match_wildcard(const char* name, const char* pattern)
{
    return match_wildcard(name, pattern, DOS_NAME);
}
