// The character class table: one byte of class bits for each byte value.
#include "selection/name_patterns.h"

#define U CLASS_UPPER
#define L CLASS_LOWER
#define D CLASS_DIGIT
#define S CLASS_SPACE
#define P CLASS_PUNCT
#define C CLASS_CONTROL
#define B CLASS_BLANK
#define H CLASS_HEX

// Rows of sixteen; the upper half repeats the lower, so C1h-DAh count as capitals.
#define LOWER_HALF                                                                   \
    C, C, C, C, C, C, C, C, C, C | S, C | S, C | S, C | S, C | S, C, C,              \
    C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C,                                  \
    S | B, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P,                              \
    D | H, D | H, D | H, D | H, D | H, D | H, D | H, D | H, D | H, D | H, P, P, P, P, P, P, \
    P, U | H, U | H, U | H, U | H, U | H, U | H, U, U, U, U, U, U, U, U, U,          \
    U, U, U, U, U, U, U, U, U, U, U, P, P, P, P, P,                                  \
    P, L | H, L | H, L | H, L | H, L | H, L | H, L, L, L, L, L, L, L, L, L,          \
    L, L, L, L, L, L, L, L, L, L, L, P, P, P, P, C

const unsigned char char_class[256] = { LOWER_HALF, LOWER_HALF };

#undef U
#undef L
#undef D
#undef S
#undef P
#undef C
#undef B
#undef H

bool is_lower_letter(unsigned char c)
{
    return (char_class[c] & CLASS_LOWER) != 0;
}

bool is_letter(unsigned char c)
{
    return (char_class[c] & (CLASS_UPPER | CLASS_LOWER)) != 0;
}

bool is_white_space(unsigned char c)
{
    return (char_class[c] & CLASS_SPACE) != 0;
}

unsigned char upper_case(unsigned char c)
{
    return is_lower_letter(c) ? (unsigned char)(c - 32) : c;
}

// A host's names fold ASCII letters only: their other bytes are UTF-8.
char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}
