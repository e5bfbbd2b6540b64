// The DOS names of a few names of one directory, worked out from the names
// that can decide them rather than from every name.
#pragma once

#include "short_names.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A valid 8.3 name spelled in capitals is its own DOS name. Any other name's
// DOS name is decided by the names of its extension whose alias stems begin
// with the same places as its own: aliases of other stems can only be equal
// to its own where a number long enough has cut both stems to the places
// they share. So the names are decided over the stems that share all their
// places first, and over fewer where the numbers they get prove too long.
//
// The caller passes every name of the directory through wants, in any order
// and on any threads at once, and gives the names wanted to decide; while
// decide asks for it, it does so again, and a pass then wants more names.
class FewNames {
public:
    // The host names of the few, all names of the one directory.
    explicit FewNames(const std::vector<const char*>& host_names);

    // Whether every one of the few has its DOS name.
    bool settled() const;

    // Whether the name can decide a DOS name of the few. Safe on several threads.
    bool wants(const char* host_name) const;

    // Names the few from the names wanted (every one that wants took, in any
    // order). true once each has its DOS name; false when another pass is
    // needed.
    bool decide(const std::vector<const char*>& wanted);

    // The DOS name of the i-th of the few, as the whole directory gives it;
    // 0 when no alias was left for it.
    PackedName dos_name(std::size_t i) const { return few_[i].dos_name; }

private:
    struct Few {
        const char* host_name;
        PackedName extension;
        PackedName stem;               // the alias family
        unsigned lead;                 // the stem's first digit
        int places;                    // the stem's places that the deciding names share
        int pass_places;               // the places that the names of the last pass shared
        bool decided;
        bool needs_pass;               // its places fell below what the last pass took
        PackedName dos_name;
    };

    // A deciding name, with its plain name or family and then its DOS name.
    struct Deciding {
        const char* host_name;
        PackedName key;
        NameKind kind;
        PackedName dos_name;
    };

    bool in_group(const Few& few, PackedName key) const;
    std::vector<std::uint32_t> group_of(const Few& few, const std::vector<Deciding>& names,
                                        const std::vector<std::uint32_t>& bucket) const;
    bool one_family(const std::vector<Deciding>& names, const std::vector<std::uint32_t>& group,
                    PackedName* family) const;
    void decide_one_family(const std::vector<Deciding>& names, const std::vector<std::uint32_t>& group,
                           PackedName family, int places);
    void decide_by_naming(std::vector<Deciding>* members);
    void take_places(Few* few, int longest_number, const std::vector<Deciding>& members);

    std::vector<Few> few_;
};
