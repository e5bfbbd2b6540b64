// The DOS names of a few names of a directory, from the names of their extensions that share their stems' places.
#include "few_names.h"

#include "thread_share.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// 53 to the power of each count of places: a packed name divided by
// place_values[DOS_FIELDS_WIDTH - n] keeps its first n places.
struct PlaceValues {
    PackedName value[DOS_FIELDS_WIDTH + 1];
};

constexpr PlaceValues make_place_values()
{
    PlaceValues values = {};
    values.value[0] = 1;
    for (int i = 1; i <= DOS_FIELDS_WIDTH; i++)
        values.value[i] = values.value[i - 1] * DOS_DIGIT_RADIX;
    return values;
}

constexpr PlaceValues place_values = make_place_values();

PackedName first_places(PackedName name, int places)
{
    return name / place_values.value[DOS_FIELDS_WIDTH - places];
}

// The first digit of a host name's alias stem (its first character before
// the last '.' that is neither a blank nor a '.'), 0 for an empty stem. A
// valid 8.3 name's plain form begins with the same digit.
unsigned stem_lead(const char* host_name, const char* last_dot)
{
    const char* p = host_name;
    while (*p == ' ' || *p == '.')
        p++;
    if (*p == '\0' || (last_dot != nullptr && p >= last_dot))
        return 0;
    unsigned digit = dos_digit((unsigned char)*p);
    return digit != 0 ? digit : UNDERSCORE_DIGIT;
}

int stem_places(PackedName stem)
{
    unsigned char digits[DOS_FIELDS_WIDTH];
    unpack_digits(stem, digits);
    int places = 0;
    while (places < ALIAS_STEM_WIDTH && digits[places] != 0)
        places++;
    return places;
}

// How many digits the number of an alias has: those after its last '~'.
int number_digits(PackedName alias)
{
    char fields[DOS_FIELDS_WIDTH];
    unpack_short_fields(alias, fields);
    int tilde = -1;
    for (int i = 0; i < DOS_BASE_WIDTH; i++)
        if (fields[i] == '~')
            tilde = i;
    int digits = 0;
    for (int i = tilde + 1; i < DOS_BASE_WIDTH && fields[i] >= '0' && fields[i] <= '9'; i++)
        digits++;
    return digits;
}

// A deciding name, with its plain name or family and then its DOS name.
struct Deciding {
    const char* host_name;
    PackedName key;
    NameKind kind;
    PackedName dos_name;
};

bool before(const Deciding& a, const Deciding& b)
{
    return std::strcmp(a.host_name, b.host_name) < 0;
}

// Past this many names their keys are made on the usable cores.
const std::size_t keyed_apart_from = 1 << 14;

std::vector<Deciding> keyed(const std::vector<const char*>& wanted)
{
    std::vector<Deciding> names(wanted.size());
    std::size_t count = names.size();
    std::size_t shares = count < keyed_apart_from ? 1 : usable_cores();
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            NameKey key = plain_name_or_family(wanted[i]);
            names[i] = Deciding{ wanted[i], key.packed, kind_of(key), 0 };
        }
    });
    std::sort(names.begin(), names.end(), before);
    return names;
}

} // namespace

FewNames::FewNames(const std::vector<const char*>& host_names)
{
    for (const char* host_name : host_names) {
        NameKey key = plain_name_or_family(host_name);
        Few few = { host_name, key.packed % PACKED_EXTENSIONS, 0, 0, 0, true, false, key.packed };
        if (kind_of(key) != NAME_AS_SPELLED) {
            few.decided = false;
            few.stem = key.needs_alias ? key.packed : family_of_plain(key.packed);
            few.lead = stem_lead(host_name, std::strrchr(host_name, '.'));
            few.places = stem_places(few.stem);
            few.dos_name = 0;
        }
        few_.push_back(few);
    }
}

bool FewNames::settled() const
{
    for (const Few& few : few_)
        if (!few.decided)
            return false;
    return true;
}

bool FewNames::wants(const char* host_name) const
{
    const char* last_dot = std::strrchr(host_name, '.');
    PackedName extension = extension_of(host_name);
    unsigned lead = 0;
    bool lead_known = false;
    for (const Few& few : few_) {
        if (few.decided || few.extension != extension)
            continue;
        if (few.places == 0)
            return true;
        if (!lead_known) {
            lead = stem_lead(host_name, last_dot);
            lead_known = true;
        }
        if (lead == few.lead)
            return true;
    }
    return false;
}

bool FewNames::in_group(const Few& few, PackedName extension, PackedName key) const
{
    return extension == few.extension && first_places(key, few.places) == first_places(few.stem, few.places);
}

// Every pass takes, for each of the few, the names of its extension whose
// stems begin with its stem's first digit; from those the names of each
// group, ever larger, are named here until each group's numbers leave its
// places whole. A group cut down to its extension alone needs a pass without
// the first digit.
bool FewNames::decide(const std::vector<const char*>& wanted)
{
    std::vector<Deciding> names = keyed(wanted);
    for (Few& few : few_)
        few.needs_pass = false;
    for (;;) {
        std::vector<Deciding> members;
        for (const Deciding& name : names)
            for (const Few& few : few_)
                if (!few.decided && in_group(few, name.key % PACKED_EXTENSIONS, name.key)) {
                    members.push_back(name);
                    break;
                }
        std::unique_ptr<PackedName[]> dos_names(new PackedName[members.size()]);
        std::unique_ptr<NameKind[]> kinds(new NameKind[members.size()]);
        for (std::size_t i = 0; i < members.size(); i++) {
            dos_names[i] = members[i].key;
            kinds[i] = members[i].kind;
        }
        assign_short_names(dos_names.get(), kinds.get(), members.size());
        bool all_decided = true;
        bool needs_pass = false;
        for (Few& few : few_) {
            if (few.decided)
                continue;
            // The longest number among the group's aliases; none left counts as longer than any.
            int longest = 0;
            for (std::size_t i = 0; i < members.size(); i++) {
                const Deciding& member = members[i];
                if (!in_group(few, member.key % PACKED_EXTENSIONS, member.key))
                    continue;
                bool alias = member.kind == NAME_NEEDS_ALIAS || dos_names[i] != member.key;
                if (alias)
                    longest = std::max(longest, dos_names[i] == 0 ? ALIAS_NUMBER_DIGITS + 1 : number_digits(dos_names[i]));
            }
            int places_left = DOS_BASE_WIDTH - 1 - longest;
            if (few.places == 0 || few.places <= places_left) {
                Deciding own = { few.host_name, 0, NAME_AS_SPELLED, 0 };
                auto at = std::lower_bound(members.begin(), members.end(), own, before);
                few.dos_name = dos_names[(std::size_t)(at - members.begin())];
                few.decided = true;
                continue;
            }
            all_decided = false;
            few.places = std::max(0, std::min(few.places - 1, places_left));
            if (few.places == 0)
                few.needs_pass = true;
        }
        if (all_decided)
            return true;
        for (const Few& few : few_)
            needs_pass = needs_pass || few.needs_pass;
        if (needs_pass)
            return false;
    }
}
