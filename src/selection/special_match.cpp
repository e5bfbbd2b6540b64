// The loose matches chosen by a pattern's prefix: '!', ';' and '~'.
#include "selection/name_patterns.h"

enum {
    DOS_PATTERN_SKELETON_CHARS = 12,
    // The name's positions, a '*' at each end and the terminator.
    SKELETON_WIDTH = HOST_NAME_POSITIONS + 3,
    PATTERN_PART_WIDTH = 64,    // a '~' pattern's stem, or "*." and its extension
    SOUNDEX_WIDTH = 5,
};

static int name_positions(NameForm form)
{
    return form == DOS_NAME ? DOS_NAME_POSITIONS : HOST_NAME_POSITIONS;
}

// Chooses the comparison by the first prefix character of pattern (or the
// plain wildcard match when there is none) and returns its result: 0 keeps name.
int match_special(const char* name, const char* pattern, NameForm form)
{
    const char* p = pattern;
    while (*p != '!' && *p != ';' && *p != '~' && *p != '\0')
        p++;
    switch (*p) {
    case '!':
        return match_in_order(name, pattern, form);
    case ';':
        return match_without_vowels(name, pattern, form);
    case '~':
        return match_sounds_alike(name, pattern, form);
    default:
        return match_wildcard(name, pattern, form);
    }
}

static bool is_any_one(char c)
{
    return c == '*' || c == '?' || c == '.';
}

// 0 when the pattern's characters after its prefix occur in name in the same
// order; each '*', '?' or '.' takes exactly one name position, and only the
// name's positions count (past the terminator reading as the terminator).
int match_in_order(const char* name, const char* pattern, NameForm form)
{
    const char* p = pattern + 1;
    bool name_ended = false;
    for (int position = 0; position < name_positions(form); position++) {
        char c = name_ended ? '\0' : name[position];
        if (c == '\0')
            name_ended = true;
        if (is_any_one(*p))
            p++;
        else if (c == '\0')
            return *p == '\0' ? 0 : 1;
        else if (c == *p || (form == HOST_NAME && ascii_lower(c) == ascii_lower(*p)))
            p++;
    }
    return 1;
}

static bool is_vowel(unsigned char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// Writes into skeleton (width bytes) the first limit characters of text
// upper-cased and without vowels; a '*' stands for an empty part before or
// after the dot. At most limit + 2 characters come out, and the terminator:
// the characters read are held to what the width takes.
static void build_skeleton(const char* text, int limit, char* skeleton, int width)
{
    if (limit > width - 3)
        limit = width - 3;
    int length = 0;
    for (int i = 0; i < limit && text[i] != '\0'; i++) {
        unsigned char c = upper_case((unsigned char)text[i]);
        if (is_vowel(c))
            continue;
        if (length == 0 && c == '.')
            skeleton[length++] = '*';
        skeleton[length++] = (char)c;
    }
    if (length > 0 && skeleton[length - 1] == '.')
        skeleton[length++] = '*';
    skeleton[length] = '\0';
}

static_assert(HOST_NAME_POSITIONS + 3 <= SKELETON_WIDTH, "a skeleton holds every position of a name");

// 0 when name and the pattern after its ';' agree without their vowels, case
// folded; the pattern's '?' and '*' stay wildcards. A name of vowels only,
// without extension, matches every pattern. Against a DOS name only the
// twelve characters after the ';' count.
int match_without_vowels(const char* name, const char* pattern, NameForm form)
{
    char name_skeleton[SKELETON_WIDTH];
    char pattern_skeleton[SKELETON_WIDTH];
    build_skeleton(name, name_positions(form), name_skeleton, SKELETON_WIDTH);
    if (name_skeleton[0] == '\0')
        return 0;
    int pattern_limit = form == DOS_NAME ? DOS_PATTERN_SKELETON_CHARS : name_positions(form) - 1;
    build_skeleton(pattern + 1, pattern_limit, pattern_skeleton, SKELETON_WIDTH);
    // An empty pattern skeleton stands for "*.*", which every name matches.
    if (pattern_skeleton[0] == '\0')
        return 0;
    return match_wildcard(name_skeleton, pattern_skeleton, form) == 0 ? 0 : 1;
}

// 0 when name has the pattern's extension (if it gives one, compared as the
// wildcard match compares) and the Soundex code of the pattern's stem. A stem
// or extension too long for its buffer is far beyond any name, and matches nothing.
int match_sounds_alike(const char* name, const char* pattern, NameForm form)
{
    char stem[PATTERN_PART_WIDTH];
    char extension[PATTERN_PART_WIDTH];
    const char* p = pattern;
    int length = 0;
    for (; *p != '\0' && *p != '.'; p++) {
        if (*p == '~')
            continue;
        if (length == PATTERN_PART_WIDTH - 1)
            return 1;
        stem[length++] = *p;
    }
    stem[length] = '\0';

    if (*p == '.' && p[1] != '\0') {
        extension[0] = '*';
        extension[1] = '.';
        length = 2;
        for (p++; *p != '\0'; p++) {
            if (length == PATTERN_PART_WIDTH - 1)
                return 1;
            extension[length++] = *p;
        }
        extension[length] = '\0';
        if (match_wildcard(name, extension, form) != 0)
            return 1;
    }

    char name_code[SOUNDEX_WIDTH];
    char stem_code[SOUNDEX_WIDTH];
    soundex_code(name_code, name);
    soundex_code(stem_code, stem);
    for (int i = 0; name_code[i] == stem_code[i]; i++)
        if (name_code[i] == '\0')
            return 0;
    return 1;
}

int match_special(const char* name, const char* pattern)
{
    return match_special(name, pattern, DOS_NAME);
}

int match_in_order(const char* name, const char* pattern)
{
    return match_in_order(name, pattern, DOS_NAME);
}

int match_without_vowels(const char* name, const char* pattern)
{
    return match_without_vowels(name, pattern, DOS_NAME);
}

int match_sounds_alike(const char* name, const char* pattern)
{
    return match_sounds_alike(name, pattern, DOS_NAME);
}
