// SCRDUMP.COM: writes the 80x25 text screen (character and attribute bytes
// from segment B800h), then the cursor row and column, into the named file.
#include "helper_io.h"
#include "dos_calls.h"
#include "platform/bios.h"
#include "startup_values.h"

enum { SCREEN_SEGMENT = 0xB800, SCREEN_BYTES = 80 * 25 * 2 };

int program_entry(void)
{
    char tail[128];
    read_command_tail(tail, sizeof tail);
    char* words[1];
    if (split_blanks(tail, words, 1) != 1)
        return 2;
    static unsigned char screen[SCREEN_BYTES + 2];
    FarPointer source = { 0, SCREEN_SEGMENT };
    FarPointer destination;
    make_far_pointer(screen, &destination);
    far_copy(&source, &destination, SCREEN_BYTES);
    unsigned short ax = 0x0300, bx = 0, cx = 0, dx = 0, flags = 0;
    call_bios(0x10, &ax, &bx, &cx, &dx, &flags);
    screen[SCREEN_BYTES] = (unsigned char)(dx >> 8);
    screen[SCREEN_BYTES + 1] = (unsigned char)dx;
    int handle = create_file(words[0]);
    if (handle < 0)
        return 1;
    int failed = write_file(handle, screen, sizeof screen);
    close_file(handle);
    return failed;
}
