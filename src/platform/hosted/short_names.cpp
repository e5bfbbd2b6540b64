// DOS short names for host names: the plain form kept where it may be, aliases numbered for the rest.
#include "short_names.h"

#include "packed_table.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The alias's base before "~N" and its extension.
struct AliasStem {
    unsigned char base[ALIAS_STEM_WIDTH];
    int base_length;
    unsigned char extension[DOS_EXTENSION_WIDTH];
    int extension_length;
};

// The digit of a byte in an alias: what DOS refuses becomes '_'.
unsigned char alias_digit(char c)
{
    unsigned d = dos_digit((unsigned char)c);
    return (unsigned char)(d != 0 ? d : UNDERSCORE_DIGIT);
}

// The extension of an alias: up to 3 places after the last '.', blanks left out.
void make_alias_extension(const char* last_dot, AliasStem* stem)
{
    stem->extension_length = 0;
    if (last_dot == nullptr)
        return;
    for (const char* p = last_dot + 1; *p != '\0' && stem->extension_length < DOS_EXTENSION_WIDTH; p++)
        if (*p != ' ')
            stem->extension[stem->extension_length++] = alias_digit(*p);
}

void make_alias_stem(const char* host_name, AliasStem* stem)
{
    const char* last_dot = std::strrchr(host_name, '.');
    const char* end = last_dot != nullptr ? last_dot : host_name + std::strlen(host_name);
    stem->base_length = 0;
    for (const char* p = host_name; p < end && stem->base_length < ALIAS_STEM_WIDTH; p++)
        if (*p != ' ' && *p != '.')
            stem->base[stem->base_length++] = alias_digit(*p);
    make_alias_extension(last_dot, stem);
}

void stem_of_family(PackedName family, AliasStem* stem)
{
    unsigned char digits[DOS_FIELDS_WIDTH];
    unpack_digits(family, digits);
    stem->base_length = 0;
    while (stem->base_length < ALIAS_STEM_WIDTH && digits[stem->base_length] != 0) {
        stem->base[stem->base_length] = digits[stem->base_length];
        stem->base_length++;
    }
    stem->extension_length = 0;
    while (stem->extension_length < DOS_EXTENSION_WIDTH && digits[DOS_BASE_WIDTH + stem->extension_length] != 0) {
        stem->extension[stem->extension_length] = digits[DOS_BASE_WIDTH + stem->extension_length];
        stem->extension_length++;
    }
}

bool holds_tilde(PackedName plain)
{
    unsigned char digits[DOS_FIELDS_WIDTH];
    unpack_digits(plain, digits);
    for (unsigned char d : digits)
        if (d == TILDE_DIGIT)
            return true;
    return false;
}

// How many places of the base an alias keeps before "~N" of digit_count digits.
int kept_base(const AliasStem& stem, int digit_count)
{
    int room = DOS_BASE_WIDTH - (digit_count + 1);
    return stem.base_length < room ? stem.base_length : room;
}

// The alias with the number, and the length of its base before "~N"; 0 when
// "~N" alone passes the name's places.
PackedName alias_from_stem(const AliasStem& stem, unsigned number, int* base_length)
{
    unsigned char digits[10];
    int digit_count = 0;
    for (unsigned n = number; n != 0 && digit_count < 10; n /= 10)
        digits[digit_count++] = (unsigned char)dos_digit((unsigned char)('0' + n % 10));
    if (number == 0 || digit_count > ALIAS_NUMBER_DIGITS)
        return 0;
    // "~N" takes 2 places up to 9; from 10 on the base gives up what "~N" needs.
    int keep = kept_base(stem, digit_count);
    unsigned char name[DOS_BASE_WIDTH];
    std::memcpy(name, stem.base, (std::size_t)keep);
    int length = keep;
    name[length++] = (unsigned char)TILDE_DIGIT;
    while (digit_count > 0)
        name[length++] = digits[--digit_count];
    *base_length = keep;
    return pack_places(name, length, stem.extension, stem.extension_length);
}

// The names of one naming side by side in an array.
struct NameArray {
    PackedName* names;
    const NameKind* kinds;
    std::size_t count;

    PackedName& operator[](std::size_t i) const { return names[i]; }
    NameKind kind(std::size_t i) const { return kinds[i]; }
    std::size_t size() const { return count; }
};

// The names of one naming where they lie in a table of records.
struct NamesInRecords {
    const RecordNames& names;

    PackedName& operator[](std::size_t i) const
    {
        return *reinterpret_cast<PackedName*>(names.first_key + names.indexes[i] * names.record_size);
    }
    NameKind kind(std::size_t i) const { return names.kinds[names.indexes[i]]; }
    std::size_t size() const { return names.count; }
};

template <typename Names>
bool pending_of_one_family(const Names& names, const std::vector<bool>& pending)
{
    bool seen = false;
    PackedName family = 0;
    for (std::size_t i = 0; i < pending.size(); i++) {
        if (!pending[i])
            continue;
        if (seen && names[i] != family)
            return false;
        family = names[i];
        seen = true;
    }
    return true;
}

// Gives every name still pending its alias, in place.
template <typename Names>
void assign_aliases(const Names& names, const std::vector<bool>& pending, const PackedTable& tilde_names)
{
    // Two aliases can only be equal with the same base before "~N". With all
    // ALIAS_STEM_WIDTH places that base is the family's own, whose numbers
    // never repeat, so only shorter bases are checked against other families';
    // and with one family alone, none.
    const bool one_family = pending_of_one_family(names, pending);
    PackedTable short_aliases(16, false);
    PackedTable last_number(16, true);
    std::uint32_t family_last = 0;
    PackedName stem_family = 0;
    AliasStem stem = {};
    stem_of_family(stem_family, &stem);
    for (std::size_t i = 0; i < pending.size(); i++) {
        if (!pending[i])
            continue;
        PackedName family = names[i];
        names[i] = 0;
        if (family != stem_family) {
            stem_of_family(family, &stem);
            stem_family = family;
        }
        // Numbers in use only grow, so a family's search resumes after its last alias.
        std::uint32_t& last = one_family ? family_last : last_number.value(family);
        for (unsigned number = last + 1;; number++) {
            int base_length = 0;
            PackedName alias = alias_from_stem(stem, number, &base_length);
            if (alias == 0)
                break;
            if (tilde_names.contains(alias))
                continue;
            if (!one_family && base_length < ALIAS_STEM_WIDTH && !short_aliases.insert(alias))
                continue;
            names[i] = alias;
            last = number;
            break;
        }
    }
}

} // namespace

NameKey plain_name_or_family(const char* host_name)
{
    PackedName plain = plain_short_name(host_name);
    if (plain != 0) {
        bool folded = false;
        for (const char* p = host_name; *p != '\0'; p++)
            folded = folded || (*p >= 'a' && *p <= 'z');
        return NameKey{ plain, false, folded };
    }
    AliasStem stem = {};
    make_alias_stem(host_name, &stem);
    return NameKey{ pack_places(stem.base, stem.base_length, stem.extension, stem.extension_length), true, false };
}

NameKind kind_of(const NameKey& key)
{
    return key.needs_alias ? NAME_NEEDS_ALIAS : key.folded ? NAME_FOLDED : NAME_AS_SPELLED;
}

// Its characters stay as they are; the places after the stem's are blank.
PackedName family_of_plain(PackedName plain)
{
    unsigned char digits[DOS_FIELDS_WIDTH];
    unpack_digits(plain, digits);
    for (int i = ALIAS_STEM_WIDTH; i < DOS_BASE_WIDTH; i++)
        digits[i] = 0;
    return pack_digits(digits);
}

// A valid 8.3 name has at most one '.', and its extension's places are the ones an alias keeps.
PackedName extension_of(const char* host_name)
{
    AliasStem stem = {};
    make_alias_extension(std::strrchr(host_name, '.'), &stem);
    return pack_places(nullptr, 0, stem.extension, stem.extension_length);
}

PackedName alias_of(PackedName family, unsigned number)
{
    AliasStem stem = {};
    stem_of_family(family, &stem);
    int base_length = 0;
    return alias_from_stem(stem, number, &base_length);
}

void alias_form(PackedName family, int digit_count, char fields[DOS_FIELDS_WIDTH])
{
    AliasStem stem = {};
    stem_of_family(family, &stem);
    unpack_short_fields(family, fields);
    int keep = kept_base(stem, digit_count);
    for (int i = keep; i < DOS_BASE_WIDTH; i++)
        fields[i] = i == keep ? '~' : i <= keep + digit_count ? '#' : ' ';
}

namespace {

// A valid 8.3 name keeps its plain form unless an earlier name has the same,
// which only another spelling of it in other cases can. Spelled in capitals,
// a name sorts before every other spelling of it and always keeps its form,
// so only the folded names go into a table, with 1 for a form taken: a
// million files of which 300,000 were spelled in capitals took 4 MiB less.
template <typename Names>
PackedTable folded_forms(const Names& names)
{
    std::size_t count = names.size();
    std::size_t folded_count = 0;
    for (std::size_t i = 0; i < count; i++)
        if (names.kind(i) == NAME_FOLDED)
            folded_count++;
    PackedTable forms(folded_count, true);
    if (folded_count == 0)
        return forms;
    for (std::size_t i = 0; i < count; i++)
        if (names.kind(i) == NAME_FOLDED)
            forms.value(names[i]);
    for (std::size_t i = 0; i < count; i++)
        if (names.kind(i) == NAME_AS_SPELLED && forms.contains(names[i]))
            forms.value(names[i]) = 1;
    return forms;
}

template <typename Names>
void name_all(const Names& names)
{
    // The real names first: an alias must not take one that stands later in
    // the directory. Only real names with a '~' can look like an alias.
    std::size_t count = names.size();
    PackedTable forms = folded_forms(names);
    PackedTable tilde_names(16, false);
    std::vector<bool> pending(count);
    for (std::size_t i = 0; i < count; i++) {
        NameKind kind = names.kind(i);
        if (kind == NAME_NEEDS_ALIAS) {
            pending[i] = true;
        } else if (kind == NAME_FOLDED && std::exchange(forms.value(names[i]), 1) != 0) {
            // An earlier name has this plain form (they differ in case only).
            names[i] = family_of_plain(names[i]);
            pending[i] = true;
        } else if (holds_tilde(names[i])) {
            tilde_names.insert(names[i]);
        }
    }
    assign_aliases(names, pending, tilde_names);
}

} // namespace

void assign_short_names(PackedName* names, const NameKind* kinds, std::size_t count)
{
    name_all(NameArray{ names, kinds, count });
}

void assign_short_names(const RecordNames& names)
{
    name_all(NamesInRecords{ names });
}

void assign_short_names(const char* const* host_names, std::size_t count, PackedName* out)
{
    std::unique_ptr<NameKind[]> kinds(new NameKind[count]);
    for (std::size_t i = 0; i < count; i++) {
        NameKey key = plain_name_or_family(host_names[i]);
        out[i] = key.packed;
        kinds[i] = kind_of(key);
    }
    assign_short_names(out, kinds.get(), count);
}
