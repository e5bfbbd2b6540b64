// The core's C library surface for DOS: texts, the heap between the static
// data and the stack, and the byte routines the compiler calls on its own.
#include "platform/runtime.h"
#include "startup_values.h"

extern "C" {
// Declared with C linkage, so that the calls the compiler emits by itself find these names
// unmangled.
void* memcpy(void* to, const void* from, __SIZE_TYPE__ count);
void* memmove(void* to, const void* from, __SIZE_TYPE__ count);
void* memset(void* to, int value, __SIZE_TYPE__ count);
int memcmp(const void* a, const void* b, __SIZE_TYPE__ count);
}

void* memcpy(void* to, const void* from, __SIZE_TYPE__ count)
{
    char* t = (char*)to;
    const char* f = (const char*)from;
    while (count-- > 0)
        *t++ = *f++;
    return to;
}

void* memmove(void* to, const void* from, __SIZE_TYPE__ count)
{
    char* t = (char*)to;
    const char* f = (const char*)from;
    // With the destination at or below the source, overlapping bytes are safe only because memcpy
    // here goes upward one byte at a time: each byte is read before it is overwritten.
    if (t <= f)
        return memcpy(to, from, count);
    // Goes downward for a destination above the source; the test has already lowered count, so the
    // index runs from count - 1 to 0.
    while (count-- > 0)
        t[count] = f[count];
    return to;
}

void* memset(void* to, int value, __SIZE_TYPE__ count)
{
    char* t = (char*)to;
    while (count-- > 0)
        *t++ = (char)value;
    return to;
}

int memcmp(const void* a, const void* b, __SIZE_TYPE__ count)
{
    const unsigned char* x = (const unsigned char*)a;
    const unsigned char* y = (const unsigned char*)b;
    for (; count > 0; count--, x++, y++)
        if (*x != *y)
            return *x - *y;
    return 0;
}

int text_length(const char* text)
{
    int length = 0;
    while (text[length] != '\0')
        length++;
    return length;
}

void text_copy(char* to, const char* from)
{
    // The NUL is copied too and nothing bounds the copy: the caller provides text_length(from) + 1
    // bytes.
    while ((*to++ = *from++) != '\0') {
    }
}

int text_compare(const char* a, const char* b)
{
    const unsigned char* x = (const unsigned char*)a;
    const unsigned char* y = (const unsigned char*)b;
    while (*x != '\0' && *x == *y) {
        x++;
        y++;
    }
    return *x - *y;
}

// The heap: a chain of blocks, each led by its header, from the end of the
// static data up to STACK_RESERVE bytes below the stack top.
struct BlockHeader {
    // A multiple of BLOCK_ALIGNMENT; the walk over the chain reaches heap_end exactly only while
    // the sizes add up.
    unsigned size;      // bytes, header included; the next header follows
    bool in_use;
};

enum { BLOCK_ALIGNMENT = 4, SMALLEST_SPLIT = sizeof(BlockHeader) + BLOCK_ALIGNMENT };

static BlockHeader* heap_start;
static char* heap_end;

static BlockHeader* next_block(BlockHeader* block)
{
    return (BlockHeader*)((char*)block + block->size);
}

static bool heap_ready(void)
{
    if (heap_start != nullptr)
        return true;
    unsigned start = ((unsigned)(unsigned long)__bss_end + BLOCK_ALIGNMENT - 1) & ~(unsigned)(BLOCK_ALIGNMENT - 1);
    unsigned end = data_segment_top;
    // Tested before the reserve is subtracted, so that end cannot wrap; on failure heap_start
    // stays null and obtain_block returns null.
    if (end < start + STACK_RESERVE + SMALLEST_SPLIT)
        return false;
    end -= STACK_RESERVE;
    heap_start = (BlockHeader*)(unsigned long)start;
    heap_end = (char*)(unsigned long)(end & ~(unsigned)(BLOCK_ALIGNMENT - 1));
    heap_start->size = (unsigned)(heap_end - (char*)heap_start);
    heap_start->in_use = false;
    return true;
}

void* obtain_block(int size)
{
    if (size < 0 || !heap_ready())
        return nullptr;
    // With an 8-byte header, a request for 10 bytes needs 18, rounded up to 20.
    unsigned needed = ((unsigned)size + sizeof(BlockHeader) + BLOCK_ALIGNMENT - 1) & ~(unsigned)(BLOCK_ALIGNMENT - 1);
    for (BlockHeader* block = heap_start; (char*)block < heap_end; block = next_block(block)) {
        if (block->in_use || block->size < needed)
            continue;
        // A remainder too small for a header and 4 bytes stays with the block, which is then
        // larger than asked for.
        if (block->size - needed >= SMALLEST_SPLIT) {
            BlockHeader* rest = (BlockHeader*)((char*)block + needed);
            rest->size = block->size - needed;
            rest->in_use = false;
            block->size = needed;
        }
        block->in_use = true;
        char* bytes = (char*)(block + 1);
        // Callers rely on the zeros: build_command_tail for its second NUL, get_env_value for the
        // terminator of a value cut at its maximum length.
        for (unsigned i = 0; i < block->size - sizeof(BlockHeader); i++)
            bytes[i] = 0;
        return bytes;
    }
    return nullptr;
}

// Takes null or a pointer that obtain_block returned, since the header is found just before it.
void release_block(void* bytes)
{
    if (bytes == nullptr)
        return;
    ((BlockHeader*)bytes - 1)->in_use = false;
    // Joins every run of free neighbours, so that a large request finds room again.
    for (BlockHeader* block = heap_start; (char*)block < heap_end; block = next_block(block)) {
        if (block->in_use)
            continue;
        // The neighbour is looked up again after each join: free blocks of 20, 12 and 16 bytes
        // become one of 48.
        for (BlockHeader* next = next_block(block); (char*)next < heap_end && !next->in_use; next = next_block(block))
            block->size += next->size;
    }
}
