// DOS names packed into 64 bits, and back.
#include "packed_name.h"

namespace {

// Turns a host name into its base-53 number and back; the first name place is the most significant
// digit, so numeric order is place-by-place digit order. Both ways back share the one digit loop
// in unpack_short_fields.
const unsigned radix = DOS_DIGIT_RADIX;
static_assert(radix == 53, "53 digits, the blank fill among them");

} // namespace

PackedName plain_short_name(const char* host_name)
{
    unsigned char name[DOS_BASE_WIDTH];
    unsigned char extension[DOS_EXTENSION_WIDTH];
    int name_length = 0;
    const char* p = host_name;
    for (; *p != '\0' && *p != '.'; p++) {
        unsigned d = dos_digit((unsigned char)*p);
        if (d == 0 || name_length == DOS_BASE_WIDTH)
            return 0;
        name[name_length++] = (unsigned char)d;
    }
    // Refuses "", "." and "..", and names like ".rc" that have nothing before the dot.
    if (name_length == 0)
        return 0;
    int extension_length = 0;
    if (*p == '.') {
        for (p++; *p != '\0'; p++) {
            unsigned d = dos_digit((unsigned char)*p);
            // A second '.' has digit 0 too, so "a.b.c" is refused here.
            if (d == 0 || extension_length == DOS_EXTENSION_WIDTH)
                return 0;
            extension[extension_length++] = (unsigned char)d;
        }
        // "A." would otherwise pack to the same number as "A".
        if (extension_length == 0)
            return 0;
    }
    return pack_places(name, name_length, extension, extension_length);
}

void unpack_short_fields(PackedName name, char fields[DOS_FIELDS_WIDTH])
{
    // Runs from the last place back, since the remainder by 53 gives the lowest digit first.
    for (int i = DOS_FIELDS_WIDTH - 1; i >= 0; i--) {
        fields[i] = dos_digit_chars[name % radix];
        name /= radix;
    }
}

void unpack_short_name(PackedName name, char out[SHORT_NAME_WIDTH])
{
    char fields[DOS_FIELDS_WIDTH];
    unpack_short_fields(name, fields);
    int length = 0;
    // Blanks only fill a part's end, so the first one ends it.
    for (int i = 0; i < DOS_BASE_WIDTH && fields[i] != ' '; i++)
        out[length++] = fields[i];
    if (fields[DOS_BASE_WIDTH] != ' ') {
        out[length++] = '.';
        for (int i = DOS_BASE_WIDTH; i < DOS_FIELDS_WIDTH && fields[i] != ' '; i++)
            out[length++] = fields[i];
    }
    out[length] = '\0';
}
