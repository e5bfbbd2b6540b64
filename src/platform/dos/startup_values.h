// Values the start-up code records before the program proper begins.
#pragma once

extern "C" {
// The segment of the program segment prefix, which is also the segment of the
// program's memory block and, in this tiny model, of code, data and stack.
extern unsigned short psp_segment;
// The initial stack top within the data segment: 16 times the paragraphs from
// the data segment to the end of the memory block, or 0FFF0h from 64 KB on.
extern unsigned short data_segment_top;
// End of the static data; the heap starts here.
extern char __bss_end[];

// The program proper, called once with the stack set up and the static data
// cleared; its result is the exit code.
int program_entry(void);
}

enum {
    // Bytes left to the stack below data_segment_top; the heap ends there.
    STACK_RESERVE = 4096,
};
