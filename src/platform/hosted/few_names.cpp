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

// Each count of places an alias stem can have divides by a constant, which
// the compiler turns into a multiplication: a million keys compared at a
// place count known only at run time took tens of milliseconds in divisions.
PackedName first_places(PackedName name, int places)
{
    switch (places) {
    case 0:
        return 0;
    case 1:
        return name / place_values.value[DOS_FIELDS_WIDTH - 1];
    case 2:
        return name / place_values.value[DOS_FIELDS_WIDTH - 2];
    case 3:
        return name / place_values.value[DOS_FIELDS_WIDTH - 3];
    case 4:
        return name / place_values.value[DOS_FIELDS_WIDTH - 4];
    case 5:
        return name / place_values.value[DOS_FIELDS_WIDTH - 5];
    case 6:
        return name / place_values.value[DOS_FIELDS_WIDTH - 6];
    default:
        return name / place_values.value[DOS_FIELDS_WIDTH - places];
    }
}

// A pass for a name that needs an alias takes the names whose stems begin
// with its stem's first place, so that its group can shrink to one place
// without another pass: its family's numbers decide how far, and with two
// places a family of 250,000 names in a million took two passes, each of
// which made the keys of all of them. A valid 8.3 name's group keeps all
// its places unless another spelling of it takes an alias.
const int alias_pass_places = 1;

// The places of a host name's alias stem, its characters before the last
// '.' but blanks and '.', packed as a name's first places, blank past its
// end: a valid 8.3 name's plain form begins with the same.
PackedName stem_start(const char* host_name, const char* last_dot)
{
    unsigned char digits[ALIAS_STEM_WIDTH];
    int count = 0;
    for (const char* p = host_name; *p != '\0' && p != last_dot && count < ALIAS_STEM_WIDTH; p++) {
        if (*p == ' ' || *p == '.')
            continue;
        unsigned digit = dos_digit((unsigned char)*p);
        digits[count++] = (unsigned char)(digit != 0 ? digit : UNDERSCORE_DIGIT);
    }
    return pack_places(digits, count, nullptr, 0);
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

int decimal_digits(std::size_t number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        digits++;
    return digits;
}

bool holds_tilde(PackedName name)
{
    char fields[DOS_FIELDS_WIDTH];
    unpack_short_fields(name, fields);
    return std::memchr(fields, '~', sizeof fields) != nullptr;
}

bool name_before(const char* a, const char* b)
{
    return std::strcmp(a, b) < 0;
}

// Past this many names the work on each is shared out over the usable cores.
const std::size_t shared_out_from = 1 << 14;

std::size_t shares_for(std::size_t count)
{
    return count < shared_out_from ? 1 : usable_cores();
}

} // namespace

FewNames::FewNames(const std::vector<const char*>& host_names)
{
    for (const char* host_name : host_names) {
        NameKey key = plain_name_or_family(host_name);
        Few few = { host_name, key.packed % PACKED_EXTENSIONS, 0, 0, 0, 0, true, false, key.packed };
        if (kind_of(key) != NAME_AS_SPELLED) {
            few.decided = false;
            few.stem = key.needs_alias ? key.packed : family_of_plain(key.packed);
            few.places = stem_places(few.stem);
            few.pass_places = key.needs_alias ? std::min(few.places, alias_pass_places) : few.places;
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
    PackedName start = 0;
    bool start_known = false;
    for (const Few& few : few_) {
        if (few.decided || few.extension != extension)
            continue;
        if (!start_known) {
            start = stem_start(host_name, last_dot);
            start_known = true;
        }
        if (first_places(start, few.pass_places) == first_places(few.stem, few.pass_places))
            return true;
    }
    return false;
}

bool FewNames::in_group(const Few& few, PackedName key) const
{
    return key % PACKED_EXTENSIONS == few.extension
        && first_places(key, few.places) == first_places(few.stem, few.places);
}

std::vector<std::uint32_t> FewNames::group_of(const Few& few, const std::vector<Deciding>& names,
                                              const std::vector<std::uint32_t>& bucket) const
{
    std::vector<std::uint32_t> group;
    PackedName start = first_places(few.stem, few.places);
    for (std::uint32_t i : bucket)
        if (first_places(names[i].key, few.places) == start)
            group.push_back(i);
    return group;
}

// Whether every member that takes an alias is of one family, and no member
// holds a '~' or may lose its plain name to another spelling: the family's
// aliases are then numbered 1, 2, 3 and on in byte order.
bool FewNames::one_family(const std::vector<Deciding>& names, const std::vector<std::uint32_t>& group,
                          PackedName* family) const
{
    bool seen = false;
    for (std::uint32_t i : group) {
        const Deciding& member = names[i];
        if (member.kind == NAME_NEEDS_ALIAS) {
            if (seen && member.key != *family)
                return false;
            *family = member.key;
            seen = true;
        } else if (member.kind == NAME_FOLDED || holds_tilde(member.key)) {
            return false;
        }
    }
    return seen;
}

// A group's numbers are too long for its places where they cut its stem to
// fewer: then the group takes as few places as they leave, and fewer each
// time. Below what the last pass took, another pass must take more names.
void FewNames::take_places(Few* few, int longest_number, const std::vector<Deciding>& members)
{
    int places_left = DOS_BASE_WIDTH - 1 - longest_number;
    if (few->places == 0 || few->places <= places_left) {
        Deciding own = { few->host_name, 0, NAME_AS_SPELLED, 0 };
        auto at = std::lower_bound(members.begin(), members.end(), own,
                                   [](const Deciding& a, const Deciding& b) { return name_before(a.host_name, b.host_name); });
        few->dos_name = at != members.end() && std::strcmp(at->host_name, few->host_name) == 0 ? at->dos_name : 0;
        few->decided = true;
        return;
    }
    few->places = std::max(0, std::min(few->places - 1, places_left));
    if (few->places < few->pass_places) {
        few->pass_places = few->places;
        few->needs_pass = true;
    }
}

// The k-th name of the family in byte order has the number k: the few of
// the family (of one group) are found their places among its names without
// a sort of them.
void FewNames::decide_one_family(const std::vector<Deciding>& names, const std::vector<std::uint32_t>& group,
                                 PackedName family, int places)
{
    std::vector<const char*> sorted_few;
    for (const Few& few : few_)
        if (!few.decided && few.stem == family && few.places == places)
            sorted_few.push_back(few.host_name);
    std::sort(sorted_few.begin(), sorted_few.end(), name_before);
    std::size_t count = group.size();
    std::size_t shares = shares_for(count);
    // before[k][j]: the family's names of share k that sort between the
    // (j-1)-th and the j-th of the few.
    std::vector<std::vector<std::size_t>> before(shares, std::vector<std::size_t>(sorted_few.size() + 1));
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            const Deciding& member = names[group[i]];
            if (member.kind != NAME_NEEDS_ALIAS)
                continue;
            auto at = std::upper_bound(sorted_few.begin(), sorted_few.end(), member.host_name, name_before);
            before[k][(std::size_t)(at - sorted_few.begin())]++;
        }
    });
    std::size_t family_size = 0;
    for (const std::vector<std::size_t>& part : before)
        for (std::size_t n : part)
            family_size += n;
    int longest = family_size > 9999999 ? ALIAS_NUMBER_DIGITS + 1 : decimal_digits(family_size);
    for (Few& few : few_) {
        if (few.decided || few.stem != family || few.places != places)
            continue;
        std::size_t j = (std::size_t)(std::lower_bound(sorted_few.begin(), sorted_few.end(), few.host_name, name_before)
                                      - sorted_few.begin());
        // One more than the family's names before it; its own counts after it.
        std::size_t number = 1;
        for (const std::vector<std::size_t>& part : before)
            for (std::size_t i = 0; i <= j; i++)
                number += part[i];
        int places_left = DOS_BASE_WIDTH - 1 - longest;
        if (few.places == 0 || few.places <= places_left) {
            few.dos_name = number <= 9999999 ? alias_of(family, (unsigned)number) : 0;
            few.decided = true;
            continue;
        }
        take_places(&few, longest, {});
    }
}

// Any other group is named as the directory names it, in byte order.
void FewNames::decide_by_naming(std::vector<Deciding>* members)
{
    std::sort(members->begin(), members->end(),
              [](const Deciding& a, const Deciding& b) { return name_before(a.host_name, b.host_name); });
    std::size_t count = members->size();
    std::unique_ptr<PackedName[]> dos_names(new PackedName[count]);
    std::unique_ptr<NameKind[]> kinds(new NameKind[count]);
    for (std::size_t i = 0; i < count; i++) {
        dos_names[i] = (*members)[i].key;
        kinds[i] = (*members)[i].kind;
    }
    assign_short_names(dos_names.get(), kinds.get(), count);
    std::vector<int> digits(count);
    for (std::size_t i = 0; i < count; i++) {
        Deciding& member = (*members)[i];
        member.dos_name = dos_names[i];
        bool alias = member.kind == NAME_NEEDS_ALIAS || dos_names[i] != member.key;
        digits[i] = !alias ? 0 : dos_names[i] == 0 ? ALIAS_NUMBER_DIGITS + 1 : number_digits(dos_names[i]);
    }
    for (Few& few : few_) {
        if (few.decided || few.needs_pass)
            continue;
        int longest = 0;
        for (std::size_t i = 0; i < count; i++)
            if (digits[i] > longest && in_group(few, (*members)[i].key))
                longest = digits[i];
        take_places(&few, longest, *members);
    }
}

// Each group is named from the names of the pass, and taken with fewer
// places until its numbers leave them whole. The groups of one family are
// numbered without a sort; the others are named together.
bool FewNames::decide(const std::vector<const char*>& wanted)
{
    std::vector<Deciding> names(wanted.size());
    std::size_t count = names.size();
    std::size_t shares = shares_for(count);
    run_each(shares, [&](std::size_t k) {
        for (std::size_t i = count * k / shares; i < count * (k + 1) / shares; i++) {
            NameKey key = plain_name_or_family(wanted[i]);
            names[i] = Deciding{ wanted[i], key.packed, kind_of(key), 0 };
        }
    });
    // The names of each extension the few have.
    std::vector<PackedName> extensions;
    for (const Few& few : few_)
        if (!few.decided && std::find(extensions.begin(), extensions.end(), few.extension) == extensions.end())
            extensions.push_back(few.extension);
    std::vector<std::vector<std::uint32_t>> buckets(extensions.size());
    for (std::size_t i = 0; i < count; i++) {
        auto at = std::find(extensions.begin(), extensions.end(), names[i].key % PACKED_EXTENSIONS);
        if (at != extensions.end())
            buckets[(std::size_t)(at - extensions.begin())].push_back((std::uint32_t)i);
    }
    auto bucket_of = [&](const Few& few) -> const std::vector<std::uint32_t>& {
        return buckets[(std::size_t)(std::find(extensions.begin(), extensions.end(), few.extension) - extensions.begin())];
    };
    for (Few& few : few_)
        few.needs_pass = false;
    while (!settled()) {
        bool one_family_named = false;
        std::vector<bool> member(count);
        for (std::size_t f = 0; f < few_.size(); f++) {
            const Few& few = few_[f];
            if (few.decided || few.needs_pass)
                continue;
            std::vector<std::uint32_t> group = group_of(few, names, bucket_of(few));
            PackedName family = 0;
            if (one_family(names, group, &family)) {
                decide_one_family(names, group, family, few.places);
                one_family_named = true;
                continue;
            }
            for (std::uint32_t i : group)
                member[i] = true;
        }
        for (const Few& few : few_)
            if (!few.decided && few.needs_pass)
                return false;
        // A group of one family that took fewer places may be one family still.
        if (one_family_named)
            continue;
        std::vector<Deciding> members;
        for (std::size_t i = 0; i < count; i++)
            if (member[i])
                members.push_back(names[i]);
        decide_by_naming(&members);
        for (const Few& few : few_)
            if (!few.decided && few.needs_pass)
                return false;
    }
    return true;
}
