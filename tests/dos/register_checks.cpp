// REGTEST.COM: the register-level edge cases that only DOS can show. Prints
// one line per failed check and a closing count. Run in C:\ with the fixture
// of the "registers" group, and with the words FIRST.TXT SECOND.DOC, which
// DOS parses into this program's default FCBs.
#include "dos_calls.h"
#include "platform/console.h"
#include "platform/dir_entry.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "program_load.h"
#include "startup_values.h"
#include "platform/bios.h"

// Runs groups of checks in turn, each comparing what a call gave with what it should give; a
// mismatch prints a line, raises the one shared count and lets the run go on, and the count
// decides the exit code. Groups that change the transfer address, the current directory or the
// PSP's environment word put them back for those that follow. The memory group comes before the
// exec group, since a child can only load into memory that this program has given back.
static int failures;

// The long parameters take 16-bit words and a size such as 70000 alike; a condition is passed as a
// number and compared with 1.
static void expect_number(long actual, long expected, const char* what)
{
    if (actual != expected) {
        failures++;
        print_text("FAIL %s: %ld, expected %ld\n", what, actual, expected);
    }
}

static void expect_text(const char* actual, const char* expected, const char* what)
{
    // If either side is null the pointers themselves are compared, so null agrees with null but
    // not with an empty text, and text_compare gets two real strings.
    if (actual == nullptr || expected == nullptr ? actual != expected : text_compare(actual, expected) != 0) {
        failures++;
        print_text("FAIL %s: \"%s\", expected \"%s\"\n", what, actual ? actual : "(null)", expected ? expected : "(null)");
    }
}

// Looks at raw bytes, padding and whatever follows a name's terminator included, so a stray write
// anywhere in a structure shows. A count of 0 gives true.
static bool same_bytes(const void* a, const void* b, int count)
{
    const unsigned char* x = (const unsigned char*)a;
    const unsigned char* y = (const unsigned char*)b;
    for (int i = 0; i < count; i++)
        if (x[i] != y[i])
            return false;
    return true;
}

static unsigned short data_segment(void)
{
    unsigned short code, stack, data, extra;
    read_segments(&code, &stack, &data, &extra);
    return data;
}

// Compares the two halves separately: 0040:0010 and 0041:0000 name the same byte but count as
// different, because the checks want back the very pair that was set.
static bool same_address(const FarPointer& a, const FarPointer& b)
{
    return a.offset == b.offset && a.segment == b.segment;
}

// The tiny model: every segment is the PSP's, and a block's words start clear.
static void check_segments_and_blocks(void)
{
    unsigned short code, stack, data, extra;
    read_segments(&code, &stack, &data, &extra);
    expect_number(code, psp_segment, "CS is the PSP segment");
    expect_number(stack, psp_segment, "SS is the PSP segment");
    expect_number(data, psp_segment, "DS is the PSP segment");
    expect_number(extra, psp_segment, "ES is the PSP segment");

    RegisterBlock registers;
    // The block starts full of A5h, so a word that clear_registers skipped would still hold A5A5h
    // and show up below.
    for (unsigned i = 0; i < sizeof registers; i++)
        ((unsigned char*)&registers)[i] = 0xA5;
    expect_number(clear_registers(&registers), 0, "clear_registers result");
    // The OR of the six words is 0 only when each of them is, so one check covers them all.
    expect_number(registers.ax | registers.bx | registers.cx | registers.dx | registers.si | registers.di, 0,
                  "clear_registers general words");
    expect_number(registers.ds, data, "clear_registers ds");
    expect_number(registers.es, extra, "clear_registers es");

    static char object[4];
    FarPointer pointer;
    make_far_pointer(object, &pointer);
    expect_number(pointer.offset, (long)(unsigned long)object, "far pointer offset is the address");
    expect_number(pointer.segment, data, "far pointer segment is the data segment");

    char source[4] = { 'a', 'b', 'c', 'd' };
    char destination[4] = { 'w', 'x', 'y', 'z' };
    FarPointer from, to;
    make_far_pointer(source, &from);
    make_far_pointer(destination, &to);
    // The count of 0 is tried while destination still begins with 'w'; the copy of 3 after it must
    // then leave the 'z' alone, which gives abcz.
    far_copy(&from, &to, 0);
    expect_number(destination[0], 'w', "far_copy of 0 bytes copies nothing");
    far_copy(&from, &to, 3);
    expect_number(same_bytes(destination, "abcz", 4), 1, "far_copy copies the count");
}

static void check_call_dos(void)
{
    static unsigned char area[64];
    FarPointer saved;
    // The transfer address is state that outlasts a call, so it is saved before service 1Ah points
    // it at area and is set back at the end.
    get_dta(&saved);

    // A service that does not report through the carry gives 0.
    RegisterBlock registers;
    clear_registers(&registers);
    // The service number goes into the high byte of ax. 1Ah takes its address from DS:DX, and
    // clear_registers has already filled in ds, so only the offset is missing.
    registers.ax = 0x1A00;
    FarPointer pointer;
    make_far_pointer(area, &pointer);
    registers.dx = pointer.offset;
    expect_number(call_dos(&registers), 0, "call_dos 1Ah");

    // ds is what the caller put in; es comes back from DOS.
    clear_registers(&registers);
    registers.ax = 0x2F00;
    // 2Fh reads nothing through ds, so a made-up segment can be passed to see whether it survives.
    // With es cleared, the data segment found there afterwards must have come from DOS, and bx
    // must be the offset of area that 1Ah set above.
    registers.ds = 0x1234;
    registers.es = 0;
    expect_number(call_dos(&registers), 0, "call_dos 2Fh");
    expect_number(registers.ds, 0x1234, "call_dos keeps the caller's ds");
    expect_number(registers.es, data_segment(), "call_dos returns es (2Fh)");
    expect_number(registers.bx, pointer.offset, "call_dos returns bx (2Fh)");

    clear_registers(&registers);
    registers.ax = 0x3B00;
    make_far_pointer("C:\\NOPE", &pointer);
    registers.dx = pointer.offset;
    // DOS error 3 is "path not found"; here call_dos hands back the error code itself instead of
    // 0.
    expect_number(call_dos(&registers), 3, "call_dos 3Bh to a missing directory");

    set_dta(&saved);
    FarPointer again;
    get_dta(&again);
    expect_number(same_address(saved, again), 1, "set_dta and get_dta agree");
    // saved was read before this group changed the address, so it still holds the start-up value.
    // Only the offset is compared.
    expect_number(saved.offset, 0x80, "the start-up transfer address is PSP:80h");
}

static void check_call_bios(void)
{
    // Five different values, so that a word overwritten or exchanged by the refused call is
    // noticed.
    unsigned short ax = 1, bx = 2, cx = 3, dx = 4, flags = 5;
    expect_number(call_bios(0x21, &ax, &bx, &cx, &dx, &flags), -1, "call_bios 21h refused");
    expect_number(ax == 1 && bx == 2 && cx == 3 && dx == 4 && flags == 5, 1, "call_bios 21h touches nothing");
    ax = 0x0F00;
    call_bios(0x10, &ax, &bx, &cx, &dx, &flags);
    // The BIOS returns the column count in the high byte of ax and the video mode in the low byte,
    // which the shift drops.
    expect_number(ax >> 8, 80, "call_bios 10h/0Fh gives 80 columns");
}

// Two entries filled this way are equal in every byte, so comparing them after a failed search
// shows whether it wrote to one of them.
static void fill_entry(DirEntry* entry)
{
    for (unsigned i = 0; i < sizeof *entry; i++)
        ((unsigned char*)entry)[i] = 0x5A;
}

// The number of files a pattern finds; *last is the last one.
static int count_matches(const char* pattern, DirEntry* last)
{
    int count = 0;
    // The loop relies on a failed find_next leaving the entry as it was, so that *last still holds
    // the final match. A find_first that fails at once gives 0, whatever its error, and says
    // nothing about *last.
    for (int result = find_first(pattern, 0, last); result == 0; result = find_next(last))
        count++;
    return count;
}

static void check_search(void)
{
    static unsigned char area[64];
    FarPointer mine;
    make_far_pointer(area, &mine);
    FarPointer saved;
    get_dta(&saved);
    // DOS writes its search results to the current transfer area. The group therefore sets an
    // address of its own and looks, after successful and failed searches alike, whether that
    // address is still in force.
    set_dta(&mine);
    FarPointer now;

    DirEntry entry, untouched;
    fill_entry(&entry);
    fill_entry(&untouched);
    expect_number(find_first("C:\\NOPE\\*.*", 0, &entry), 3, "find_first in a missing directory");
    expect_number(same_bytes(&entry, &untouched, sizeof entry), 1, "failed find_first leaves the entry");
    get_dta(&now);
    expect_number(same_address(now, mine), 1, "DTA after a failed find_first");

    expect_number(find_first("C:\\REG\\BIG.DAT", 0, &entry), 0, "find_first of one file");
    get_dta(&now);
    expect_number(same_address(now, mine), 1, "DTA after find_first");
    expect_text(entry.name, "BIG.DAT", "name found");
    // 70000 is 11170h; with the low word alone the size would read 4464.
    expect_number(entry.size, 70000L, "a size above 65535 keeps its upper bits");
    expect_number(entry.attribute & ATTRIBUTE_ARCHIVE, ATTRIBUTE_ARCHIVE, "archive bit of a written file");
    DirEntry before = entry;
    // Error 18 is "no more files", unlike the 3 that a missing directory gives.
    expect_number(find_next(&entry), 18, "find_next after the last file");
    expect_number(same_bytes(&entry, &before, sizeof entry), 1, "failed find_next leaves the entry");
    get_dta(&now);
    expect_number(same_address(now, mine), 1, "DTA after a failed find_next");

    expect_number(find_first("C:\\REG\\*.*", 0, &entry), 0, "find_first of all files");
    expect_number(find_next(&entry), 0, "find_next");
    get_dta(&now);
    expect_number(same_address(now, mine), 1, "DTA after find_next");

    expect_number(find_first("C:\\REG\\LONGNAME.TXT", 0, &entry), 0, "find_first of an 8.3 name");
    // LONGNAME.TXT is 8 + 1 + 3 characters, the longest an 8.3 name can be, so its terminator
    // takes index 12 and the field needs 13 bytes.
    expect_number(text_length(entry.name), 12, "a twelve-character name");
    expect_number(entry.name[12], 0, "its terminator in the thirteenth byte");

    // Attribute 0 finds the six files of C:\REG, never its subdirectory.
    DirEntry last;
    expect_number(count_matches("C:\\REG\\*.*", &last), 6, "files of *.*");
    // In DOS a star fills only its own part of the name, so a pattern without a dot asks for a
    // blank extension and misses the five files that have one.
    expect_number(count_matches("C:\\REG\\*", &last), 1, "files of *");
    expect_text(last.name, "NOEXT", "* finds the file without extension");
    expect_number(count_matches("C:\\REG\\*.", &last), 1, "files of *.");
    // A question mark at the end of a part also matches no character, so A.TXT fits as well as
    // AB.TXT, while ABC.TXT is one letter too long.
    expect_number(count_matches("C:\\REG\\A?.TXT", &last), 2, "A?.TXT finds A.TXT and AB.TXT");
    expect_number(count_matches("c:\\reg\\abc.txt", &last), 1, "a lower-case pattern");
    expect_text(last.name, "ABC.TXT", "names come in upper case");
    set_dta(&saved);
}

static void check_current_dir(void)
{
    char buffer[CURRENT_DIR_WIDTH];
    // Drives are counted in two ways: from 0 here, where C is 2, but from 1 in get_current_dir,
    // where C is 3 and 0 stands for the current drive.
    expect_number(get_current_drive(), 2, "the current drive is C");
    expect_number(get_current_dir(0, buffer), 0, "get_current_dir of the current drive");
    expect_text(buffer, "C:\\", "the root of drive C");
    expect_number(get_current_dir(3, buffer), 0, "get_current_dir of drive C");
    expect_text(buffer, "C:\\", "the root of drive C by number");
    expect_number(change_dir("C:\\DOS"), 0, "change_dir into C:\\DOS");
    expect_number(get_current_dir(0, buffer), 0, "get_current_dir in C:\\DOS");
    expect_text(buffer, "C:\\DOS", "C:\\DOS");
    expect_number(get_current_dir(3, buffer), 0, "get_current_dir of drive C in C:\\DOS");
    expect_text(buffer, "C:\\DOS", "C:\\DOS by number");
    expect_number(change_dir("C:\\NOPE"), 3, "change_dir to a missing directory");
    // A child started later begins in this directory, and RECCMD.COM records it, so the root must
    // be current again.
    expect_number(change_dir("\\"), 0, "change_dir back to the root");
    text_copy(buffer, "unchanged");
    expect_number(get_current_dir(25, buffer), 15, "get_current_dir of a drive that does not exist");
    expect_text(buffer, "unchanged", "a refused drive leaves the buffer");
}

// Environments laid out by the check, pointed at through the PSP's word at 2Ch.
enum { ENVIRONMENT_WORD = 0x2C, ENVIRONMENT_ROOM = 1024 };

// Changes only the segment number in the PSP and moves no environment. The caller must put the old
// segment back.
static void set_environment_segment(unsigned short segment)
{
    FarPointer from, to = { ENVIRONMENT_WORD, psp_segment };
    make_far_pointer(&segment, &from);
    far_copy(&from, &to, 2);
}

// The value that get_env_value gives in an environment of length bytes.
static void expect_value(const char* environment, int length, const char* name, int maximum, const char* expected,
                         const char* what)
{
    // A segment starts at a paragraph: the block is placed on a 16-byte boundary.
    static unsigned char room[ENVIRONMENT_ROOM + 16];
    // Rounds up to a multiple of 16: a room at 1234h has remainder 4, so 12 bytes are skipped and
    // the block starts at 1240h. An aligned room skips none, thanks to the outer remainder, and
    // the 16 spare bytes take up the shift.
    unsigned char* block = room + (16 - (unsigned)(unsigned long)room % 16) % 16;
    // The length may be at most ENVIRONMENT_ROOM. Bytes of an earlier, longer environment remain
    // behind it, so each environment must bring its own closing NULs.
    for (int i = 0; i < length; i++)
        block[i] = (unsigned char)environment[i];
    unsigned short saved = environment_segment();
    // The block must begin at offset 0 of its segment, so its offset is turned into paragraphs:
    // 1240h lies 124h paragraphs above the data segment.
    set_environment_segment((unsigned short)(data_segment() + (unsigned)(unsigned long)block / 16));
    char* value = get_env_value(name, maximum);
    set_environment_segment(saved);
    expect_text(value, expected, what);
    // The value is released only after expect_text has read it.
    release_block(value);
}

// Expands to two arguments, the text and its size. sizeof counts the literal's own NUL, so a text
// ending in \0 carries the two NULs that close an environment. It needs a literal: for a pointer
// it would give the pointer's size.
#define ENVIRONMENT(text) text, (int)sizeof text

static void check_environment(void)
{
    expect_value(ENVIRONMENT("COMSPEC=C:\\COMMAND.COM\0PATH=C:\\DOS\0"), "COMSPEC=", 64, "C:\\COMMAND.COM",
                 "the first variable");
    expect_value(ENVIRONMENT("PATH=C:\\DOS\0COMSPEC=C:\\COMMAND.COM\0"), "COMSPEC=", 64, "C:\\COMMAND.COM",
                 "a later variable");
    expect_value(ENVIRONMENT("COMSPEC=1234567890123456789012345678901234567890123456789012345678901234567890\0"),
                 "COMSPEC=", 64, "1234567890123456789012345678901234567890123456789012345678901234",
                 "a value cut to the maximum length");
    // A variable that is present but empty gives an empty text, a missing one gives null, and
    // expect_text tells them apart.
    expect_value(ENVIRONMENT("COMSPEC=\0PATH=C:\\\0"), "COMSPEC=", 64, "", "an empty value");
    expect_value(ENVIRONMENT("\0"), "COMSPEC=", 64, nullptr, "an empty environment");
    expect_value(ENVIRONMENT("PATH=C:\\\0"), "COMSPEC=", 64, nullptr, "a missing name");
    // The name counts only at the start of a variable.
    expect_value(ENVIRONMENT("MYCOMSPEC=X\0COMSPEC=C:\\COMMAND.COM\0"), "COMSPEC=", 64, "C:\\COMMAND.COM",
                 "a variable whose name ends in the name");
    expect_value(ENVIRONMENT("CCOMSPEC=X\0"), "COMSPEC=", 64, nullptr, "a name inside another name");
    expect_value(ENVIRONMENT("PATH=COMSPEC=X\0"), "COMSPEC=", 64, nullptr, "a name inside a value");
    expect_value(ENVIRONMENT("COMSPE\0COMSPEC=Y\0"), "COMSPEC=", 64, "Y", "a name after a partial match");

    // The environment is read to its end, not only its first 500 bytes.
    static char long_environment[700];
    int used = 0;
    text_copy(long_environment, "PATH=");
    used = 5;
    while (used < 600)
        long_environment[used++] = 'P';
    // The P's end at byte 599 and this NUL is byte 600, so the variable looked for starts at 601.
    long_environment[used++] = '\0';
    text_copy(long_environment + used, "COMSPEC=C:\\FAR.COM");
    used += text_length("COMSPEC=C:\\FAR.COM") + 1;
    // The NUL ending the variable is already counted by the + 1 above; this second one closes the
    // environment, at 621 of the 700 bytes.
    long_environment[used++] = '\0';
    expect_value(long_environment, used, "COMSPEC=", 64, "C:\\FAR.COM", "a variable beyond byte 500");
}

static void check_memory(void)
{
    unsigned largest = 1;
    // FFFFh paragraphs is almost a megabyte, more than DOS can grant, so the call must fail with
    // 8, "insufficient memory", and replace the 1 in largest by the size that could be had.
    expect_number(resize_block(psp_segment, 0xFFFF, &largest), 8, "resize_block beyond memory");
    expect_number(largest > 0x1000 && largest < 0xFFFF, 1, "the largest size is granted back");
    unsigned granted = 0;
    expect_number(shrink_memory(&granted), 0, "shrink_memory");
    // The shrunk block still holds code, data, heap and stack, and leaves the rest to a child.
    unsigned long block_end = ((unsigned long)psp_segment + granted) * 16ul;
    // Both ends are linear addresses, segment times 16 plus offset. The segment is widened first
    // because the product outgrows 16 bits: 1000h times 16 is already 10000h.
    unsigned long stack_top = (unsigned long)data_segment() * 16ul + data_segment_top;
    expect_number(block_end >= stack_top, 1, "the shrunk block still covers the stack top");
    expect_number(granted < largest, 1, "shrink_memory gives memory back");
    expect_number(shrink_memory(&granted), 0, "a second shrink_memory");
    // DOSBox answers 7 (control blocks destroyed) where DOS gives 9.
    expect_number(resize_block(0x0001, 16, &granted) != 0, 1, "resize_block of no memory block");
    // granted still held the shrunk size before this call, so a 0 shows that resize_block cleared
    // it.
    expect_number(granted, 0, "nothing granted after another error");
}

// Service 56h takes the old name at DS:DX and the new one at ES:DI. clear_registers supplies both
// segments, so only the offsets are set here; the result is 0 or the DOS error.
static int rename_file(const char* from, const char* to)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x5600;
    FarPointer pointer;
    make_far_pointer(from, &pointer);
    registers.dx = pointer.offset;
    make_far_pointer(to, &pointer);
    registers.di = pointer.offset;
    return call_dos(&registers);
}

// The child records its start into D:\CHILD.DAT; the suite reads the copies.
static void check_exec(void)
{
    // On DOS x.00 to x.09 call_dos runs load and execute on a moved stack.
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x3000;
    call_dos(&registers);
    // Service 30h gives the major version in the low byte and the minor in the high byte, so DOS
    // 5.00 answers 0005h and passes.
    expect_number((registers.ax & 0xFF) != 0 && (registers.ax >> 8) < 10, 1, "a DOS version whose exec moves the stack");

    expect_number(exec_program("E:\\RECCMD.COM", "HELLO\r", false), 0, "exec_program with the own FCBs");
    // The rename fails if the child left no file, so it proves that the child ran, and it keeps
    // the second child's record apart from the first.
    expect_number(rename_file("D:\\CHILD.DAT", "D:\\OWNFCB.DAT"), 0, "the child ran with the own FCBs");
    expect_number(exec_program("E:\\RECCMD.COM", "ONE.TXT TWO.DOC\r", true), 0, "exec_program with parsed FCBs");
    expect_number(rename_file("D:\\CHILD.DAT", "D:\\PARSED.DAT"), 0, "the child ran with parsed FCBs");
    expect_number(exec_program("C:\\NOPE.COM", "X\r", false), -2, "exec_program of a missing program");
    expect_number(find_normal_file("E:\\RECCMD.COM"), 0, "find_normal_file of a program");
    expect_number(find_normal_file("C:\\REG\\SUBDIR") != 0, 1, "find_normal_file of a directory");
    expect_number(find_normal_file("C:\\NOPE.COM") != 0, 1, "find_normal_file of a missing file");
}

int program_entry(void)
{
    check_segments_and_blocks();
    check_call_dos();
    check_call_bios();
    check_search();
    check_current_dir();
    check_environment();
    check_memory();
    check_exec();
    print_text("checks done, %d failed\n", failures);
    // Any number of failures becomes 1, since DOS keeps a single byte of the exit code and a count
    // of 256 would read as 0.
    return failures != 0;
}
