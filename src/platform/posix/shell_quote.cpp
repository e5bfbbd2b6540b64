// Quoting for sh, bash, zsh and fish alike.
#include "shell_quote.h"

#include <cstring>

// Bytes none of the four shells expands, wherever they stand in a word. '='
// is not one (zsh expands a leading "=ls", and "a==ls" under
// MAGIC_EQUAL_SUBST), nor '%' (fish expands a leading "%self"), nor '~'.
static bool is_shell_safe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || (c != '\0' && std::strchr("_.,+-:@/", c) != nullptr);
}

static bool all_safe(const std::string& text)
{
    for (unsigned char c : text)
        if (!is_shell_safe(c))
            return false;
    return true;
}

std::string shell_quote(const std::string& text)
{
    if (text.empty())
        return "''";
    if (all_safe(text))
        return text;
    std::string quoted;
    bool open = false;
    // A "'" or "\\" closes the quotes it meets open; any other byte opens them.
    for (char c : text) {
        bool escaped = c == '\'' || c == '\\';
        if (escaped == open) {
            quoted += '\'';
            open = !open;
        }
        if (escaped)
            quoted += '\\';
        quoted += c;
    }
    if (open)
        quoted += '\'';
    return quoted;
}

std::string shell_quote_directory(const std::string& directory)
{
    if (directory.empty() || directory.back() != '/')
        return shell_quote(directory);
    std::string inner = directory.substr(0, directory.size() - 1);
    return (inner.empty() ? std::string() : shell_quote(inner)) + "/";
}
