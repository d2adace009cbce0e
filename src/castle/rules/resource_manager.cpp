/*
 * Connects the resource stock to the loaded game data and to the upgrade events. Both kinds of
 * upgrade event lead to the same capacity refresh, which reads the room list afresh from the
 * loader. Without loaded data the refresh does nothing and the stock keeps its values.
 */
#include "castle/rules/resource_manager.h"

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "castle/rules/room_rules.h"
#include "records/game_data.h"

namespace Vorn {

void ResourceManager::Initialize(Engine::CompositeDisposable& subscriptions) {
    _publisher->Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([this](const RoomUpgradeCompleteEvent&) { RefreshAllResourceCapacity(); })
        .AddTo(subscriptions);
    _publisher->Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([this](const RoomUpgradeDirectlyEvent&) { RefreshAllResourceCapacity(); })
        .AddTo(subscriptions);
}

void ResourceManager::OnGameReady() {
    RefreshAllResourceCapacity();
    // The stock is loaded after the capacities, so whoever watches an amount change already reads
    // the new limits.
    if (const auto& data = _gameDataLoader->Data(); data && data->HasResource()) stock.InitByGameData(data->resource());
}

void ResourceManager::RefreshAllResourceCapacity() {
    if (const auto& data = _gameDataLoader->Data()) stock.RefreshAllResourceCapacity(rules, data->roomData());
}

std::int32_t ResourceManager::CalcDiamondEquivalent(const Costs* costs, std::int64_t seconds) const {
    const auto& data = _gameDataLoader->Data();
    // Without loaded data the price is worked out for throne level 0.
    const std::int32_t throneLevel = data ? RoomRules::ThroneLevel(data->roomData()) : 0;
    return Vorn::CalcDiamondEquivalent(rules, throneLevel, costs, seconds);
}

}  // namespace Vorn
