// Soundex codes of names.
#include "selection/name_patterns.h"

char soundex_digit(unsigned char) { return 0; }
char* soundex_code(char* out, const char*) { out[0] = 0; return out; }
