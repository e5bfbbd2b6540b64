/* The tiny model: one flat image loaded at offset 100h of the PSP segment,
   code, data and stack in that one segment. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

/* Bytes kept free above the static data when DOS grants the full 64 KB:
   the stack needs STACK_RESERVE (as in startup_values.h), the heap gets the
   rest (at least 2 KB). */
STACK_RESERVE = 4096;
HEAP_MINIMUM = 2048;
SEGMENT_TOP = 0xFFF0;

SECTIONS
{
    . = 0x100;
    .text : { *(.startup) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    . = ALIGN(2);
    __bss_start = .;
    .bss : { *(.bss .bss.* COMMON) }
    . = ALIGN(2);
    __bss_end = .;
    /* The lowest stack top that leaves the stack its room (checked at start). */
    __stack_limit = __bss_end + STACK_RESERVE;
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) *(.dtors*) }
}

/* Nothing runs static constructors in this program. */
ASSERT(SIZEOF(.init_array) == 0, "static constructors are not supported")
ASSERT(__bss_end <= SEGMENT_TOP - STACK_RESERVE - HEAP_MINIMUM, "the program leaves no room for heap and stack in 64 KB")
