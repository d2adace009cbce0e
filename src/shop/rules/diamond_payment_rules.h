#pragma once
/// Paying diamonds outside the store: the part of a cost that the stock lacks, whether the storages can hold a cost
/// at all, buying the missing part, and buying a builder. The client's dialogs and the local server share them, so
/// both charge the same.

#include <cstdint>
#include <optional>

#include "records/enums.h"
#include "records/game_resource.h"

namespace Vorn {

class CastleRules;
class ResourceStock;

namespace DiamondPaymentRules {

/// What the stock lacks of each cost, in the cost's order; a covered cost is left out.
Costs GetMissingResources(const ResourceStock& stock, const Costs& required);
/// The first resource of the cost whose storage cannot hold the amount, however much is bought.
std::optional<ResourceType> FirstTooLargeForStorage(const ResourceStock& stock, const Costs& required);
/// Takes the diamonds and adds the resources, each up to its capacity.
void BuyResources(ResourceStock& stock, std::int32_t diamonds, const Costs& resources);

/// The price of the next builder; nullopt once the player has as many as the rules allow.
std::optional<std::int32_t> NextBuilderPrice(const CastleRules& rules, std::int32_t owned);

}  // namespace DiamondPaymentRules
}  // namespace Vorn
