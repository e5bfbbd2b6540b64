// The lettered file list.
#include "presentation/file_list.h"
#include "platform/console.h"

int print_file_list(const RecencyList*, int count)
{
    if (count == 0) {
        print_text("No files match selection criteria\n");
        return -1;
    }
    return 5;
}
