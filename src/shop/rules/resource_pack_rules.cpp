/*
 * Computes a pack's size, availability and price from plain numbers, without touching the stock.
 */
#include "shop/rules/resource_pack_rules.h"

#include <algorithm>

namespace Vorn::ResourcePackRules {

Pack PackFor(std::int32_t capacity, std::int32_t stock, double percent) {
    Pack pack;
    const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{capacity} - stock);
    const auto share = static_cast<std::int64_t>(static_cast<double>(capacity) * percent);
    if (percent < 0) {
        pack.fillsUp = true;
        pack.amount = static_cast<std::int32_t>(room);
    } else {
        pack.amount = static_cast<std::int32_t>(std::max<std::int64_t>(0, share));
        pack.percentShown = static_cast<std::int32_t>(percent * 100.0);
    }
    // With a capacity of 1000 and a stock of 950, a 0.1 pack has a share of 100 but room for 50,
    // so it is unavailable. A fill-up pack's share is not positive, so that comparison cannot rule
    // it out.
    pack.available = room > 0 && pack.amount > 0 && room >= share;
    return pack;
}

std::int32_t Price(double discount, std::int32_t equivalent) {
    const auto price = static_cast<std::int32_t>(discount * static_cast<double>(equivalent));
    return equivalent > 0 ? std::max(price, 1) : std::max(price, 0);
}

}  // namespace Vorn::ResourcePackRules
