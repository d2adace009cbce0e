/*
 * Works on a stock and a list of costs that the caller passes in, and keeps no state. The checks
 * skip null entries in the list, and only BuyResources changes the stock.
 */
#include "shop/rules/diamond_payment_rules.h"

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"

namespace Vorn::DiamondPaymentRules {

Costs GetMissingResources(const ResourceStock& stock, const Costs& required) {
    Costs missing;
    for (const auto& cost : required) {
        if (!cost || stock.HasEnoughResource(cost->ResourceType(), cost->amount())) continue;
        // A cost of 500 against a stock of 320 leaves 180 to buy.
        const std::int32_t lacking = cost->Amount() - stock.ResourceAmount(cost->ResourceType());
        if (lacking <= 0) continue;
        missing.push_back(MakeResource(cost->ResourceType(), lacking));
    }
    return missing;
}

std::optional<ResourceType> FirstTooLargeForStorage(const ResourceStock& stock, const Costs& required) {
    for (const auto& cost : required) {
        if (cost && stock.ResourceCapacity(cost->ResourceType()) < cost->amount()) return cost->ResourceType();
    }
    return std::nullopt;
}

void BuyResources(ResourceStock& stock, std::int32_t diamonds, const Costs& resources) {
    stock.ConsumeResource(ResourceType::Diamond, diamonds);
    stock.AddResources(resources);
}

std::optional<std::int32_t> NextBuilderPrice(const CastleRules& rules, std::int32_t owned) {
    if (owned >= rules.GetMaxBuilders()) return std::nullopt;
    // The number owned picks the price: with 2 builders owned, the third one costs
    // GetBuilderPrice(2).
    return rules.GetBuilderPrice(owned);
}

}  // namespace Vorn::DiamondPaymentRules
