/*
 * Loads an account's record and copies its resources into a stock, which Save() folds back; until
 * then resource changes belong in the stock, since Save() overwrites the record's own amounts for
 * the listed types.
 */
#include "sandbox/castle_state.h"

#include <algorithm>
#include <stdexcept>

#include "records/enums.h"
#include "records/game_resource.h"
#include "records/premium_data.h"
#include "records/server_config.h"

namespace Vorn::Sandbox {

namespace {

// Save() writes back just these types: a change in the stock to a type not listed here would be
// lost.
constexpr ResourceType StockTypes[] = {ResourceType::Gold,   ResourceType::Food, ResourceType::Elixir,
                                       ResourceType::Lumber, ResourceType::Iron, ResourceType::Diamond};

}  // namespace

CastleState::CastleState(CallContext& context)
    : context(context),
      data(context.LoadGameData(context.userId)),
      rules(context.content.serverConfig->roomConfig(), context.content.serverConfig->commonConfig()) {
    if (!data) throw std::runtime_error("No account " + context.userId);
    stock.RefreshAllResourceCapacity(rules, data->roomData());
    stock.InitByGameData(data->resource());
}

void CastleState::Save() {
    auto& resources = data->mutable_resource();
    for (const ResourceType type : StockTypes) {
        const auto found = std::find_if(resources.begin(), resources.end(), [type](const auto& resource) {
            return resource->type() == static_cast<std::int64_t>(type);
        });
        // The entries are shared pointers, so setting the amount through this copy also changes
        // the one in the list.
        auto resource = found != resources.end() ? *found : resources.emplace_back(MakeResource(type, 0));
        resource->set_amount(stock.ResourceAmount(type));
    }
    context.SaveGameData(*data);
}

bool CastleState::HasFreeBuilder() {
    const auto busy =
        std::count_if(rooms().begin(), rooms().end(), [](const auto& room) { return room->upgrading() != 0; });
    // Each upgrading room occupies one builder: with two builders, one upgrade leaves a builder
    // free and two do not.
    return busy < data->builders();
}

RoomRules::UpgradeStart CastleState::Timed(std::int64_t clientTime) const {
    RoomRules::UpgradeStart how;
    how.premium = data->premium() && data->premium()->endTime() > context.now;
    // With now at 1000 and a lag of 5, times 995 to 1000 are kept, while 994 and 1001 both become
    // 1000.
    how.now = clientTime <= context.now && clientTime >= context.now - ClientClockLag ? clientTime : context.now;
    return how;
}

}  // namespace Vorn::Sandbox
