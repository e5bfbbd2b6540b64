// Process services over DOS: drive and directory, the memory block, the
// environment, loading and running a child program, and the interpreter's
// command tail.
#include "platform/process.h"
#include "platform/runtime.h"
#include "dos_calls.h"
#include "program_load.h"
#include "startup_values.h"

enum {
    ENVIRONMENT_SEGMENT_OFFSET = 0x2C,  // in the PSP
    FIRST_FCB_OFFSET = 0x5C,
    SECOND_FCB_OFFSET = 0x6C,
    DOS_DIRECTORY_SIZE = 64,
    FCB_BUFFER_SIZE = 38,
    PROBE_AREA_SIZE = 50,
    // DOS never makes an environment block larger than this.
    ENVIRONMENT_LIMIT = 32768,
};

// The parameter block of load and execute (4Bh), laid out as DOS reads it.
struct ExecParamBlock {
    unsigned short environment_segment;
    FarPointer command_tail;
    FarPointer first_fcb;
    FarPointer second_fcb;
};

static_assert(sizeof(ExecParamBlock) == 14, "DOS reads a 14-byte parameter block");

static int ask_dos_with_text(unsigned short ax, const char* text)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = ax;
    FarPointer pointer;
    make_far_pointer(text, &pointer);
    registers.ds = pointer.segment;
    registers.dx = pointer.offset;
    return call_dos(&registers);
}

int get_current_drive(void)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x1900;
    call_dos(&registers);
    return registers.ax & 0xFF;
}

int get_current_dir(int drive, char* buffer)
{
    char area[DOS_DIRECTORY_SIZE];
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4700;
    registers.dx = (unsigned short)drive;
    FarPointer pointer;
    make_far_pointer(area, &pointer);
    registers.si = pointer.offset;
    int result = call_dos(&registers);
    if (result != 0)
        return result;
    int letter = drive == 0 ? get_current_drive() : drive - 1;
    buffer[0] = (char)('A' + letter);
    buffer[1] = ':';
    buffer[2] = '\\';
    area[DOS_DIRECTORY_SIZE - 1] = '\0';
    text_copy(buffer + 3, area);
    return 0;
}

int change_dir(const char* path)
{
    return ask_dos_with_text(0x3B00, path);
}

int find_normal_file(const char* path)
{
    static unsigned char probe_area[PROBE_AREA_SIZE];
    FarPointer saved;
    get_dta(&saved);
    FarPointer probe;
    make_far_pointer(probe_area, &probe);
    set_dta(&probe);
    // Attribute 0: directories, hidden and system files do not count.
    int result = ask_dos_with_text(0x4E00, path);
    set_dta(&saved);
    return result;
}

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

static unsigned short environment_segment(void)
{
    unsigned short segment = 0;
    FarPointer source = { ENVIRONMENT_SEGMENT_OFFSET, psp_segment };
    FarPointer destination;
    make_far_pointer(&segment, &destination);
    far_copy(&source, &destination, sizeof segment);
    return segment;
}

static unsigned char environment_byte(unsigned short segment, unsigned offset)
{
    unsigned char byte = 0;
    FarPointer source = { (unsigned short)offset, segment };
    FarPointer destination;
    make_far_pointer(&byte, &destination);
    far_copy(&source, &destination, 1);
    return byte;
}

// The offset of the empty string that closes the block (the second NUL of the
// pair), or -1 when it does not end within the largest block DOS makes.
static int environment_end(unsigned short segment)
{
    unsigned offset = 0;
    while (offset < ENVIRONMENT_LIMIT) {
        if (environment_byte(segment, offset) == 0)
            return (int)offset;
        while (offset < ENVIRONMENT_LIMIT && environment_byte(segment, offset) != 0)
            offset++;
        offset++;
    }
    return -1;
}

static bool name_stands_at(unsigned short segment, unsigned offset, const char* name)
{
    for (int k = 0; name[k] != '\0'; k++)
        if (environment_byte(segment, offset + (unsigned)k) != (unsigned char)name[k])
            return false;
    return true;
}

// The name counts only where a variable begins: "MYCOMSPEC=" does not answer
// for "COMSPEC=", and a value that holds the name is not taken for it. The
// block is read up to its closing pair, however far into its 32 KB that lies.
char* get_env_value(const char* name, int maximum_length)
{
    unsigned short segment = environment_segment();
    if (segment == 0)
        return nullptr;
    int end = environment_end(segment);
    if (end < 0)
        return nullptr;
    unsigned length = (unsigned)text_length(name);
    unsigned offset = 0;
    while (offset < (unsigned)end && !name_stands_at(segment, offset, name)) {
        while (environment_byte(segment, offset) != 0)
            offset++;
        offset++;
    }
    if (offset >= (unsigned)end)
        return nullptr;
    char* value = (char*)obtain_block(maximum_length + 1);
    if (value == nullptr)
        return nullptr;
    for (int i = 0; i < maximum_length; i++) {
        value[i] = (char)environment_byte(segment, offset + length + (unsigned)i);
        if (value[i] == '\0')
            break;
    }
    return value;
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

// The tail is handed over as it stands: DOS takes the child's tail as built.
int run_interpreter(const char* path, const char* tail)
{
    return exec_program(path, tail, false);
}
