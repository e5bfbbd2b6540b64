// Process services over DOS: drive and directory, the environment, and the
// interpreter run through load and execute.
#include "platform/process.h"
#include "platform/runtime.h"
#include "dos_calls.h"
#include "program_load.h"

enum {
    DOS_DIRECTORY_SIZE = 64,
    PROBE_AREA_SIZE = 50,
    // DOS never makes an environment block larger than this.
    ENVIRONMENT_LIMIT = 32768,
};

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

// The tail is handed over as it stands: DOS takes the child's tail as built.
int run_interpreter(const char* path, const char* tail)
{
    return exec_program(path, tail, false);
}
