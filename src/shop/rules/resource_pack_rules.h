#pragma once
/// The packs of one resource that the shop sells for diamonds, each a share of the storage (or what fills it up) at
/// a discount. The buy-resource dialog and the local server price them alike.

#include <cstdint>

namespace Vorn::ResourcePackRules {

struct Pack {
    /// What the pack adds; never below 0, even when the stock lies above the capacity.
    std::int32_t amount = 0;
    /// Whether the pack fills the storage up rather than adding a share of it.
    bool fillsUp = false;
    /// The share of the storage as the player reads it, in whole percent.
    std::int32_t percentShown = 0;
    /// False when the storage is full or has too little room for the pack.
    bool available = true;
};

/// The pack that `percent` of the storage makes (below 0: what fills it up) at the stock's level.
Pack PackFor(std::int32_t capacity, std::int32_t stock, double percent);

/// The diamonds a pack costs: its diamond equivalent times the discount, truncated, but never nothing for
/// something: a pack worth a diamond costs at least one.
std::int32_t Price(double discount, std::int32_t equivalent);

}  // namespace Vorn::ResourcePackRules
