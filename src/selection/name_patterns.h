// Name comparisons: the DOS wildcard match and the three loose matches.
// Every result is 0 for a match.
#pragma once

enum {
    CLASS_UPPER = 0x01,
    CLASS_LOWER = 0x02,
    CLASS_DIGIT = 0x04,
    CLASS_SPACE = 0x08,
    CLASS_PUNCT = 0x10,
    CLASS_CONTROL = 0x20,
    CLASS_BLANK = 0x40,
    CLASS_HEX = 0x80,
};

extern const unsigned char char_class[256];

// How a name is compared. A DOS name: within its 13 positions, byte for byte,
// parted from its extension at '.'. A host's name, as a long-name volume
// matches it: at its own length, ASCII letters without regard to case, parted
// at its last '.' (the pattern too).
enum NameForm { DOS_NAME, HOST_NAME };

enum {
    DOS_NAME_POSITIONS = 13,    // eight, a dot, three, and the terminator
    HOST_NAME_POSITIONS = 256,  // the longest name a Linux file system keeps, and the terminator
};

bool is_lower_letter(unsigned char c);
bool is_letter(unsigned char c);
bool is_white_space(unsigned char c);
unsigned char upper_case(unsigned char c);
char ascii_lower(char c);

// Without a form, the name is a DOS name.
int match_special(const char* name, const char* pattern);
int match_special(const char* name, const char* pattern, NameForm form);
int match_wildcard(const char* name, const char* pattern);
int match_wildcard(const char* name, const char* pattern, NameForm form);
int match_in_order(const char* name, const char* pattern);
int match_in_order(const char* name, const char* pattern, NameForm form);
int match_without_vowels(const char* name, const char* pattern);
int match_without_vowels(const char* name, const char* pattern, NameForm form);
int match_sounds_alike(const char* name, const char* pattern);
int match_sounds_alike(const char* name, const char* pattern, NameForm form);
char* soundex_code(char* out, const char* text);
char soundex_digit(unsigned char c);
