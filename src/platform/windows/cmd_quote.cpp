// Quoting for cmd.
#include "cmd_quote.h"

#include <cstring>

// The blank and the characters that cmd's help lists as needing quotes, with
// its redirections and pipe, which no Windows name holds but a drive mapped
// from elsewhere may.
static bool needs_quotes(unsigned char c)
{
    return c != '\0' && std::strchr(" \t&()[]{}^=;!'+,`~<>|", c) != nullptr;
}

std::string cmd_path_text(const std::string& path)
{
    bool quote = false;
    for (unsigned char c : path)
        if (needs_quotes(c))
            quote = true;
    std::string text = path;
    if (!quote)
        return text;
    if (!text.empty() && text.back() == '\\')
        text += '\\';
    return "\"" + text + "\"";
}
