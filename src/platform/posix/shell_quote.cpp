// Quoting for a POSIX shell.
#include "shell_quote.h"

#include <cstring>

// Bytes a POSIX shell takes literally outside quotes.
static bool is_shell_safe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || (c != '\0' && std::strchr("_.,+-:@%=/", c) != nullptr);
}

std::string shell_quote(const std::string& text)
{
    bool quote = false;
    for (unsigned char c : text)
        if (!is_shell_safe(c))
            quote = true;
    if (!quote)
        return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
