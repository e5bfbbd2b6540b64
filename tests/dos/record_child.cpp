// RECCMD.COM, used as COMSPEC: records how it was started into D:\CHILD.DAT:
// its PSP from 5Ch to FFh (the two default FCBs, then the command tail's count
// byte and text), its environment through the closing NUL pair, and its
// current directory, NUL-terminated.
// It then changes into C:\CHILD when that exists, as a command might.
#include "helper_io.h"
#include "dos_calls.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup_values.h"

enum { RECORDED_AREA = 0x5C, RECORDED_AREA_SIZE = 0x100 - 0x5C, ENVIRONMENT_WORD = 0x2C, ENVIRONMENT_LIMIT = 32768 };

static void copy_from(unsigned short segment, unsigned short offset, void* to, unsigned short count)
{
    FarPointer source = { offset, segment };
    FarPointer destination;
    make_far_pointer(to, &destination);
    far_copy(&source, &destination, count);
}

static int write_environment(int handle)
{
    unsigned short segment;
    copy_from(psp_segment, ENVIRONMENT_WORD, &segment, 2);
    unsigned char previous = 1;
    for (unsigned offset = 0; offset < ENVIRONMENT_LIMIT; offset++) {
        unsigned char byte;
        copy_from(segment, (unsigned short)offset, &byte, 1);
        if (write_file(handle, &byte, 1) != 0)
            return 1;
        if (byte == 0 && (previous == 0 || offset == 0))
            return 0;
        previous = byte;
    }
    return 1;
}

int program_entry(void)
{
    static unsigned char start_area[RECORDED_AREA_SIZE];
    copy_from(psp_segment, RECORDED_AREA, start_area, RECORDED_AREA_SIZE);
    char directory[CURRENT_DIR_WIDTH] = "";
    get_current_dir(0, directory);
    int handle = create_file("D:\\CHILD.DAT");
    if (handle < 0)
        return 1;
    int failed = write_file(handle, start_area, RECORDED_AREA_SIZE);
    failed |= write_environment(handle);
    failed |= write_file(handle, directory, text_length(directory) + 1);
    close_file(handle);
    change_dir("C:\\CHILD");
    return failed;
}
