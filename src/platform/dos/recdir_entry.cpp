// RECDIR.COM's program proper: the command tail as argument words.
#include "driver/driver.h"
#include "dos_calls.h"
#include "startup_values.h"

enum {
    COMMAND_TAIL_OFFSET = 0x80,     // in the PSP: count byte, text, CR
    COMMAND_TAIL_SIZE = 128,
};

int program_entry(void)
{
    // Copied out first: the tail shares its bytes with the default disk transfer area.
    static char tail[COMMAND_TAIL_SIZE + 1];
    FarPointer source = { COMMAND_TAIL_OFFSET, psp_segment };
    FarPointer destination;
    make_far_pointer(tail, &destination);
    far_copy(&source, &destination, COMMAND_TAIL_SIZE);
    int count = (unsigned char)tail[0];
    if (count > COMMAND_TAIL_SIZE - 1)
        count = COMMAND_TAIL_SIZE - 1;
    char* text = tail + 1;
    text[count] = '\0';
    for (int i = 0; i < count; i++)
        if (text[i] == '\r')
            text[i] = '\0';

    const char* words[MAX_ARGUMENT_WORDS];
    int word_count = split_words(text, words, MAX_ARGUMENT_WORDS);
    return run_recdir(word_count, words);
}
