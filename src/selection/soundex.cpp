// Soundex codes of names.
#include "selection/name_patterns.h"

enum { SOUNDEX_PLACES = 3 };

// One digit per letter 'A' to 'Z'.
static const char soundex_digits[] = "01230120022455012623010202";

// The digit character of a letter; the zero byte for anything else. A letter
// from 80h up is classed as the byte 80h below it, and takes that letter's digit.
char soundex_digit(unsigned char c)
{
    if (!is_letter(c))
        return '\0';
    unsigned char letter = (unsigned char)(upper_case(c) & 0x7F);
    if (letter < 'A' || letter > 'Z')
        return '\0';
    return soundex_digits[letter - 'A'];
}

// out (five bytes) receives the first character upper-cased and three digits,
// unfilled places '0'; the code ends at the first character that is not a letter.
// An empty text gives the empty code.
char* soundex_code(char* out, const char* text)
{
    if (text[0] == '\0') {
        out[0] = '\0';
        return out;
    }
    out[0] = (char)upper_case((unsigned char)text[0]);
    for (int place = 1; place <= SOUNDEX_PLACES; place++)
        out[place] = '0';
    out[SOUNDEX_PLACES + 1] = '\0';

    char previous = soundex_digit((unsigned char)text[0]);
    int written = 0;
    for (const char* c = text + 1; written < SOUNDEX_PLACES; c++) {
        char digit = soundex_digit((unsigned char)*c);
        if (digit == '\0')
            break;
        // A vowel-like '0' is never written, but it parts two equal digits.
        if (digit != '0' && digit != previous)
            out[1 + written++] = digit;
        previous = digit;
    }
    return out;
}
