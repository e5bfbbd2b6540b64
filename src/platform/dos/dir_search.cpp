// The directory search over DOS find first and find next (4Eh, 4Fh), with
// the disk transfer address lent to the search area only while each runs.
#include "platform/dir_entry.h"
#include "platform/runtime.h"
#include "dos_calls.h"

enum {
    SEARCH_AREA_SIZE = 43,
    // The entry's fields stand in the search area from this byte on; the byte
    // itself is DOS's and fills the low half of the attribute word.
    ENTRY_OFFSET = 20,
};

static_assert(ENTRY_OFFSET + sizeof(DirEntry) == SEARCH_AREA_SIZE, "DirEntry mirrors the search area's tail");

// DOS's search state lives in the first bytes: find_next needs them untouched.
static unsigned char search_area[SEARCH_AREA_SIZE];

// Runs one search request with the search area as disk transfer address and
// copies a found entry out of it; the caller's address is back on every path.
static int search(RegisterBlock* registers, DirEntry* entry)
{
    FarPointer saved;
    get_dta(&saved);
    FarPointer area;
    make_far_pointer(search_area, &area);
    set_dta(&area);
    int result = call_dos(registers);
    if (result == 0) {
        FarPointer found;
        make_far_pointer(search_area + ENTRY_OFFSET, &found);
        FarPointer destination;
        make_far_pointer(entry, &destination);
        far_copy(&found, &destination, sizeof(DirEntry));
        entry->attribute = (unsigned short)((entry->attribute >> 8) & 0x00FF);
    }
    set_dta(&saved);
    return result;
}

int find_first(const char* pattern, int attribute, DirEntry* entry)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4E00;
    registers.cx = (unsigned short)attribute;
    FarPointer text;
    make_far_pointer(pattern, &text);
    registers.ds = text.segment;
    registers.dx = text.offset;
    return search(&registers, entry);
}

// DOS gives every file, in the order of its directory.
int find_first_newest(const char* pattern, int attribute, int, DirEntry* entry)
{
    return find_first(pattern, attribute, entry);
}

int find_next(DirEntry* entry)
{
    RegisterBlock registers;
    clear_registers(&registers);
    registers.ax = 0x4F00;
    return search(&registers, entry);
}

// DOS gives the whole entry in the search itself.
int complete_entry(DirEntry*)
{
    return 0;
}

// A DOS entry has its DOS name alone.
const char* entry_host_name(const DirEntry*)
{
    return nullptr;
}

// DOS gives an error code alone, and the screen tells the empty list.
const char* search_failure_text(void)
{
    return nullptr;
}
