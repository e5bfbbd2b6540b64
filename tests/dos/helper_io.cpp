// The command tail for the DOSBox helper programs.
#include "helper_io.h"
#include "dos_calls.h"
#include "startup_values.h"

// Fetches the command tail from the PSP and cuts it into words in place, so the words point into
// the caller's buffer and are valid only as long as it is.
enum { COMMAND_TAIL_OFFSET = 0x80 };

int read_command_tail(char* out, int width)
{
    unsigned char count = 0;
    FarPointer source = { COMMAND_TAIL_OFFSET, psp_segment };
    FarPointer destination;
    make_far_pointer(&count, &destination);
    far_copy(&source, &destination, 1);
    // One byte is kept for the NUL: a width of 128 takes a count of 127 whole, a width of 5 only
    // four characters.
    int length = count < width - 1 ? count : width - 1;
    source.offset = COMMAND_TAIL_OFFSET + 1;
    make_far_pointer(out, &destination);
    far_copy(&source, &destination, (unsigned short)length);
    out[length] = '\0';
    for (int i = 0; i < length; i++)
        if (out[i] == '\r')
            out[i] = '\0';
    return length;
}

int split_blanks(char* text, char** words, int max_words)
{
    int count = 0;
    char* p = text;
    while (count < max_words) {
        while (*p == ' ' || *p == '\t')
            p++;
        if (*p == '\0')
            break;
        words[count++] = p;
        while (*p != '\0' && *p != ' ' && *p != '\t')
            p++;
        if (*p != '\0')
            *p++ = '\0';
    }
    return count;
}
