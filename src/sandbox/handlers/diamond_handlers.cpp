// Diamonds spent outside the store: builders and the missing part of a cost. Both are charged by the client's own
// rules at the server's stock, so the server never takes the client's word for a price.

#include <algorithm>

#include "castle/rules/resource_stock.h"
#include "engine/core/log.h"
#include "protocol/messages/buy_builder.h"
#include "protocol/messages/buy_resources_by_diamond.h"
#include "records/buy_resource_info.h"
#include "records/common_config.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/server_config.h"
#include "sandbox/castle_state.h"
#include "sandbox/handlers.h"
#include "shop/rules/diamond_payment_rules.h"
#include "shop/rules/resource_pack_rules.h"

namespace Vorn::Sandbox {

namespace {

bool Refused(const char* what) {
    Engine::Log::Warning("The sandbox refuses {}", what);
    return false;
}

bool HireBuilder(CallContext& context) {
    CastleState castle(context);
    const auto price =
        DiamondPaymentRules::NextBuilderPrice(castle.rules, static_cast<std::int32_t>(castle.data->builders()));
    if (!price) return Refused("a builder past the most the rules allow");
    if (!castle.stock.HasEnoughResource(ResourceType::Diamond, *price))
        return Refused("a builder without the diamonds");
    castle.data->set_builders(castle.data->builders() + 1);
    castle.stock.ConsumeResource(ResourceType::Diamond, *price);
    castle.Save();
    return true;
}

/// The least the rules take for the resources: their diamond price, or less where the shop's packs sell one
/// resource at a discount.
std::int32_t LowestPrice(const CallContext& context, CastleState& castle, const Costs& resources) {
    const std::int32_t price = CalcDiamondEquivalent(castle.rules, castle.ThroneLevel(), &resources, 0);
    const auto& common = context.content.serverConfig->commonConfig();
    if (!common || resources.size() != 1) return price;
    std::int32_t lowest = price;
    for (const auto& option : common->buyResourceInfos()) {
        if (option) lowest = std::min(lowest, ResourcePackRules::Price(option->discount(), price));
    }
    return lowest;
}

/// Only amounts of the five stored resources can be bought, and the price is the server's: a client that offers
/// less than the lowest the rules allow is refused, and one that offers more pays no more than the full price.
bool SellResources(CallContext& context, const BuyResourcesByDiamond::request& request) {
    CastleState castle(context);
    for (const auto& resource : request.resources()) {
        const ResourceType type = resource ? resource->ResourceType() : ResourceType::None;
        if (type == ResourceType::None || type == ResourceType::Diamond || resource->amount() <= 0) {
            return Refused("resources that cannot be bought");
        }
    }
    const std::int32_t full = CalcDiamondEquivalent(castle.rules, castle.ThroneLevel(), &request.resources(), 0);
    if (request.diamonds() < LowestPrice(context, castle, request.resources())) {
        return Refused("resources offered below their price");
    }
    const auto price = static_cast<std::int32_t>(std::min<std::int64_t>(request.diamonds(), full));
    if (!castle.stock.HasEnoughResource(ResourceType::Diamond, price)) return Refused("resources without the diamonds");
    DiamondPaymentRules::BuyResources(castle.stock, price, request.resources());
    castle.Save();
    return true;
}

}  // namespace

void AddDiamondHandlers(Handlers& handlers) {
    handlers.Add<BuyBuilder>([](CallContext& context, const BuyBuilder::request&) {
        HireBuilder(context);
        return std::shared_ptr<Wire::Record>();
    });
    handlers.Add<BuyResourcesByDiamond>([](CallContext& context, const BuyResourcesByDiamond::request& request) {
        SellResources(context, request);
        return std::shared_ptr<Wire::Record>();
    });
}

}  // namespace Vorn::Sandbox
