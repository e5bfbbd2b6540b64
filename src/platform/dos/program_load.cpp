// The program's memory block and load and execute (4Ah, 4Bh): what running a child program takes under DOS.
#include "program_load.h"
#include "platform/dos_errors.h"
#include "platform/runtime.h"
#include "dos_calls.h"
#include "startup_values.h"

enum {
    ENVIRONMENT_SEGMENT_OFFSET = 0x2C,  // in the PSP
    FIRST_FCB_OFFSET = 0x5C,
    SECOND_FCB_OFFSET = 0x6C,
    FCB_BUFFER_SIZE = 38,
};

// The parameter block of load and execute (4Bh), laid out as DOS reads it.
struct ExecParamBlock {
    unsigned short environment_segment;
    FarPointer command_tail;
    FarPointer first_fcb;
    FarPointer second_fcb;
};

static_assert(sizeof(ExecParamBlock) == 14, "DOS reads a 14-byte parameter block");

int resize_block(unsigned segment, unsigned size, unsigned* granted)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4A00;
    registers.es = (unsigned short)segment;
    registers.bx = (unsigned short)size;
    int result = call_dos(&registers);
    if (result == 0)
        *granted = size;
    else if (result == DOS_NOT_ENOUGH_MEMORY)
        *granted = registers.bx;
    else
        *granted = 0;
    return result;
}

// Keeps everything below the data segment top and one paragraph more.
int shrink_memory(unsigned* granted)
{
    unsigned short code, stack, data, extra;
    read_segments(&code, &stack, &data, &extra);
    unsigned keep = (unsigned)(data - psp_segment) + data_segment_top / 16u + 1u;
    return resize_block(psp_segment, keep, granted);
}

unsigned short environment_segment(void)
{
    unsigned short segment = 0;
    FarPointer source = { ENVIRONMENT_SEGMENT_OFFSET, psp_segment };
    FarPointer destination;
    make_far_pointer(&segment, &destination);
    far_copy(&source, &destination, sizeof segment);
    return segment;
}

// Two FCBs parsed from text (29h, skipping leading separators): the second
// request goes on from where DOS left SI after the first.
static int parse_fcbs(const char* text, char** first, char** second)
{
    *first = (char*)obtain_block(FCB_BUFFER_SIZE);
    *second = (char*)obtain_block(FCB_BUFFER_SIZE);
    if (*first == nullptr || *second == nullptr)
        return DOS_NOT_ENOUGH_MEMORY;
    RegisterBlock registers;
    clear_registers(&registers);
    FarPointer pointer;
    make_far_pointer(text, &pointer);
    registers.si = pointer.offset;
    make_far_pointer(*first, &pointer);
    registers.ax = 0x2901;
    registers.di = pointer.offset;
    call_dos(&registers);
    make_far_pointer(*second, &pointer);
    registers.ax = 0x2901;
    registers.di = pointer.offset;
    call_dos(&registers);
    return 0;
}

// Builds the counted command tail: count (CR included), text, two NULs.
static char* build_command_tail(const char* text)
{
    int length = text_length(text);
    char* tail = (char*)obtain_block(length + 3);
    if (tail == nullptr)
        return nullptr;
    tail[0] = (char)(length & 0xFF);
    text_copy(tail + 1, text);
    return tail;
}

static int load_and_execute(const char* path, ExecParamBlock* block)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4B00;
    FarPointer pointer;
    make_far_pointer(path, &pointer);
    registers.dx = pointer.offset;
    make_far_pointer(block, &pointer);
    registers.bx = pointer.offset;
    return -call_dos(&registers);
}

int exec_program(const char* path, const char* text, bool parse_fcbs_from_text)
{
    unsigned granted;
    int shrunk = shrink_memory(&granted);
    if (shrunk != 0)
        return shrunk;

    static ExecParamBlock block;
    block.environment_segment = environment_segment();
    char* tail = build_command_tail(text);
    char* first_fcb = nullptr;
    char* second_fcb = nullptr;
    int result = -DOS_NOT_ENOUGH_MEMORY;
    if (tail != nullptr) {
        make_far_pointer(tail, &block.command_tail);
        if (parse_fcbs_from_text) {
            if (parse_fcbs(text, &first_fcb, &second_fcb) == 0) {
                make_far_pointer(first_fcb, &block.first_fcb);
                make_far_pointer(second_fcb, &block.second_fcb);
                result = load_and_execute(path, &block);
            }
        } else {
            block.first_fcb = { FIRST_FCB_OFFSET, psp_segment };
            block.second_fcb = { SECOND_FCB_OFFSET, psp_segment };
            result = load_and_execute(path, &block);
        }
    }
    release_block(tail);
    release_block(first_fcb);
    release_block(second_fcb);
    return result;
}
