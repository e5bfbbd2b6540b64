// The program's memory block and the load-and-execute request (4Ah, 4Bh):
// what running a child program takes under DOS.
#pragma once

// Asks DOS for size paragraphs at segment. 0, or the DOS error code; granted
// receives the size asked for, the largest possible size after error 8, or 0.
int resize_block(unsigned segment, unsigned size, unsigned* granted);

// Gives back the memory above the stack top, so that a child program fits.
int shrink_memory(unsigned* granted);

// The segment of the program's environment block, as its PSP gives it: the
// block a child program is handed too.
unsigned short environment_segment(void);

// Gives memory back, then loads and runs the program at path with text (CR
// last) as its command tail and waits for it: 0 when it was loaded and has
// ended, whatever its own status; the error code negated when it could not be
// loaded; a positive code when memory could not be given back first. With
// parse_fcbs the child's two FCBs are parsed from text, else they are ours.
int exec_program(const char* path, const char* text, bool parse_fcbs);
