// The loose matches chosen by a pattern's prefix: '!', ';' and '~'.
#include "selection/name_patterns.h"

enum {
    NAME_POSITIONS = 13,        // eight, a dot, three, and the terminator
    PATTERN_SKELETON_CHARS = 12,
    SKELETON_WIDTH = 16,        // 13 characters, a leading and a trailing '*'
    PATTERN_PART_WIDTH = 64,    // a '~' pattern's stem, or "*." and its extension
    SOUNDEX_WIDTH = 5,
};

// Chooses the comparison by the first prefix character of pattern (or the
// plain wildcard match when there is none) and returns its result: 0 keeps name.
int match_special(const char* name, const char* pattern)
{
    const char* p = pattern;
    while (*p != '!' && *p != ';' && *p != '~' && *p != '\0')
        p++;
    switch (*p) {
    case '!':
        return match_in_order(name, pattern);
    case ';':
        return match_without_vowels(name, pattern);
    case '~':
        return match_sounds_alike(name, pattern);
    default:
        return match_wildcard(name, pattern);
    }
}

static bool is_any_one(char c)
{
    return c == '*' || c == '?' || c == '.';
}

// 0 when the pattern's characters after its prefix occur in name in the same
// order; each '*', '?' or '.' takes exactly one name position, and only the
// first 13 positions (past the terminator reading as the terminator) count.
int match_in_order(const char* name, const char* pattern)
{
    const char* p = pattern + 1;
    bool name_ended = false;
    for (int position = 0; position < NAME_POSITIONS; position++) {
        char c = name_ended ? '\0' : name[position];
        if (c == '\0')
            name_ended = true;
        if (is_any_one(*p))
            p++;
        else if (c == '\0')
            return *p == '\0' ? 0 : 1;
        else if (c == *p)
            p++;
    }
    return 1;
}

static bool is_vowel(unsigned char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// Writes into skeleton (SKELETON_WIDTH bytes) the first limit characters of
// text upper-cased and without vowels; a '*' stands for an empty part before
// or after the dot. At most limit + 2 characters come out.
static void build_skeleton(const char* text, int limit, char* skeleton)
{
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

static_assert(NAME_POSITIONS + 2 < SKELETON_WIDTH, "the skeleton takes a '*' at each end");

// 0 when name and the pattern after its ';' agree without their vowels, case
// folded; the pattern's '?' and '*' stay wildcards. A name of vowels only,
// without extension, matches every pattern.
int match_without_vowels(const char* name, const char* pattern)
{
    char name_skeleton[SKELETON_WIDTH];
    char pattern_skeleton[SKELETON_WIDTH];
    build_skeleton(name, NAME_POSITIONS, name_skeleton);
    if (name_skeleton[0] == '\0')
        return 0;
    build_skeleton(pattern + 1, PATTERN_SKELETON_CHARS, pattern_skeleton);
    // An empty pattern skeleton stands for "*.*", which every name matches.
    if (pattern_skeleton[0] == '\0')
        return 0;
    return match_wildcard(name_skeleton, pattern_skeleton) == 0 ? 0 : 1;
}

// 0 when name has the pattern's extension (if it gives one, compared exactly)
// and the Soundex code of the pattern's stem. A stem or extension too long
// for its buffer is far beyond any DOS name, and matches nothing.
int match_sounds_alike(const char* name, const char* pattern)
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
        if (match_wildcard(name, extension) != 0)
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
