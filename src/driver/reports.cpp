// The run's refusals: a text beyond its width, and a search the host had not the memory for.
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/runtime.h"

int refuse_too_long(const char* what, const char* text, const char* tail)
{
    if (text == nullptr)
        print_text("%s too long. Processing Terminated\n", what);
    else
        print_text("%s too long (%s%s). Processing Terminated\n", what, text, tail);
    return EXIT_FAILED;
}

int refuse_short_of_memory(const char* directory_part)
{
    static char message[DIRECTORY_WIDTH + 48];
    const char* directory = directory_part[0] != '\0' ? directory_part : ".";
    int length = format_text(message, (int)sizeof message, "recdir: not enough memory to read %s\n", directory);
    console_error_write(message, length < (int)sizeof message ? length : (int)sizeof message - 1);
    return EXIT_FAILED;
}
