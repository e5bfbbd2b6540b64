// The register-level way to DOS: register blocks, far addresses and the disk
// transfer address. Only the DOS back-end and its tests use these.
#pragma once

// The register words of one INT 21h request. ds goes in but is not taken back.
struct RegisterBlock {
    unsigned short ax;
    unsigned short bx;
    unsigned short cx;
    unsigned short dx;
    unsigned short si;
    unsigned short di;
    unsigned short ds;
    unsigned short es;
};

// A segment:offset address, stored the way the processor stores a far pointer.
struct FarPointer {
    unsigned short offset;
    unsigned short segment;
};

// The words of one BIOS interrupt, and the flags as it left them.
struct BiosRegisters {
    unsigned short ax;
    unsigned short bx;
    unsigned short cx;
    unsigned short dx;
    unsigned short flags;
};

static_assert(sizeof(RegisterBlock) == 16, "the assembly code reads the block by offset");
static_assert(sizeof(FarPointer) == 4, "a far pointer is offset word then segment word");

extern "C" {
// Issues INT 21h with the block's registers and stores what DOS returned (all
// but ds) back into it. 0 when DOS returned with the carry clear, otherwise the
// returned ax, the DOS error code. The load-and-execute request (4Bh) keeps
// the caller's stack across the child program.
int call_dos(RegisterBlock* registers);

// Issues INT number (10h to 1Fh only) with ax to dx and stores them back with the flags.
void bios_interrupt(int number, BiosRegisters* registers);

// The current CS, SS, DS and ES, in this order.
void read_segments(unsigned short* code, unsigned short* stack, unsigned short* data, unsigned short* extra);

// Copies count bytes forward from source_segment:source_offset to
// destination_segment:destination_offset; DS and ES are left as they were.
void copy_far_bytes(unsigned short source_segment, unsigned short source_offset,
                    unsigned short destination_segment, unsigned short destination_offset,
                    unsigned short count);
}

// General words 0, ds and es the data segment. Always 0.
int clear_registers(RegisterBlock* registers);

// The far address of a data object: its offset within the data segment.
void make_far_pointer(const void* object, FarPointer* pointer);

// Copies count bytes from source to destination, no overlap. Always 0.
int far_copy(const FarPointer* source, const FarPointer* destination, unsigned short count);

// The disk transfer address, set and read back. Both give call_dos's result (0).
int set_dta(const FarPointer* address);
int get_dta(FarPointer* address);
