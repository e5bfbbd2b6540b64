// The run's refusals and failures: a text beyond its width, a search the host
// had not the memory for, and one it could not carry out.
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/dir_entry.h"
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

// The empty list's own message and exit code stay as batch callers read them.
void report_search_failure(const char* typed_pathname)
{
    const char* cause = search_failure_text();
    if (cause == nullptr)
        return;
    static char message[PATHNAME_WIDTH + 80];
    const char* pathname = typed_pathname[0] != '\0' ? typed_pathname : ".";
    int length = format_text(message, (int)sizeof message, "recdir: %s: %s\n", pathname, cause);
    console_error_write(message, length < (int)sizeof message ? length : (int)sizeof message - 1);
}
