// A batch file's line: each % doubled.
#include "platform/batch_text.h"
#include "platform/runtime.h"

int double_percent_signs(char* text, int width)
{
    int length = text_length(text);
    int signs = 0;
    for (int i = 0; i < length; i++)
        signs += text[i] == '%';
    if (length + signs >= width)
        return 1;
    // From the end, so that no byte is moved before it is read.
    text[length + signs] = '\0';
    for (int from = length - 1, to = length + signs - 1; from >= 0; from--) {
        text[to--] = text[from];
        if (text[from] == '%')
            text[to--] = '%';
    }
    return 0;
}
