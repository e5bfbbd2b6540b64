// The DOS wildcard match of a found name against a pattern with '?' and '*'.
#include "selection/name_patterns.h"

// 0 when name matches pattern, 1 otherwise. Bytes compare exactly; '.' parts the
// name from its extension in both texts, and neither cursor passes its terminator.
int match_wildcard(const char* name, const char* pattern)
{
    if (pattern[0] == '*' && pattern[1] == '.' && pattern[2] == '*' && pattern[3] == '\0')
        return 0;
    const char* n = name;
    const char* p = pattern;
    for (;;) {
        while (*n == *p && *n != '.' && *n != '\0') {
            n++;
            p++;
        }
        if (*n != *p) {
            if (*p == '?') {
                p++;
                if (*n != '.' && *n != '\0')
                    n++;
                continue;
            }
            if (*p != '*')
                return 1;
            while (*n != '.' && *n != '\0')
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
        if (*p == '.')
            p++;
    }
}
