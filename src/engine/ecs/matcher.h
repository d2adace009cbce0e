#pragma once
/// Which entities a group holds: those that carry all of some component kinds, at least one of others (when any are
/// named) and none of a third set. Kinds are addressed by their index in their context.

#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace Vorn::Engine::Ecs {

/// A context has at most this many component kinds.
inline constexpr std::size_t MaxKinds = 64;

using KindMask = std::bitset<MaxKinds>;

struct Matcher {
    KindMask all;
    KindMask any;
    KindMask none;

    bool Matches(const KindMask& kinds) const {
        return (kinds & all) == all && (any.none() || (kinds & any).any()) && (kinds & none).none();
    }

    /// Whether a change of this kind can change the answer.
    bool Involves(std::size_t kind) const { return all.test(kind) || any.test(kind) || none.test(kind); }

    bool operator==(const Matcher&) const = default;
};

}  // namespace Vorn::Engine::Ecs
