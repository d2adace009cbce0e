/*
 * Reacts to three streams set up in Initialize: pushed holdings, built rooms and merged rooms.
 * Builds and merges create or replace the channels, and pushes update the holdings and then signal
 * through them. Collecting runs the other way: it takes from the holding at once, then tells the
 * server and publishes an event. Rates and capacities are worked out on request from the
 * configured rules and the optional workers.
 */
#include "castle/rules/production_manager.h"

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "castle/rules/production_rules.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_hooks.h"
#include "castle/rules/room_rules.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/show_room_resource_collector.h"
#include "records/game_data.h"

namespace Vorn {

namespace {
// Production hears of a merge before the room views and the dwellers do.
constexpr int LinkPriority = 1;
}  // namespace

void ProductionManager::Initialize(Engine::CompositeDisposable& subscriptions) {
    _gameService->OnServerRequest<ShowRoomResourceCollector::request>()
        .Subscribe([this](const std::shared_ptr<ShowRoomResourceCollector::request>& push) {
            if (push && push->HasResourceRooms()) OnHoldingsPushed(push->resourceRooms());
        })
        .AddTo(subscriptions);
    _publisher->Receive<RoomBuildEvent>()
        .Subscribe([this](const RoomBuildEvent& event) { InitRoomProduction(event.roomData); })
        .AddTo(subscriptions);
    _publisher->ReceiveOnMainThread<RoomLinkEvent>(LinkPriority)
        .Subscribe([this](const RoomLinkEvent& event) { OnRoomLinked(event.linkedRoom, event.oldRooms); })
        .AddTo(subscriptions);
}

// Before any game data is loaded this returns a shared empty list, so callers can loop without a
// test of their own.
const std::vector<std::shared_ptr<RoomData>>& ProductionManager::OwnRooms() const {
    static const std::vector<std::shared_ptr<RoomData>> none;
    const auto& data = _gameDataLoader->Data();
    return data ? data->roomData() : none;
}

void ProductionManager::OnGameReady() {
    // Without a reference in the declaration, auto copies the list, so the loop does not depend on
    // the loader's own vector staying unchanged.
    const auto rooms = OwnRooms();
    for (const auto& room : rooms) InitRoomProduction(room);
}

// Rooms without a resource configuration are ignored. An existing holding is kept with its amount;
// only a room without one starts at 0, stamped with the current game time.
void ProductionManager::InitRoomProduction(const std::shared_ptr<RoomData>& room) {
    const auto* config = room ? rules.GetResourceRoomConfig(room->RoomType()) : nullptr;
    if (!config) return;
    if (!room->productionHolding()) {
        auto holding = std::make_shared<RoomProductionHolding>();
        holding->set_amount(0);
        holding->set_lastCalcTime(_gameTime->Time());
        holding->set_resourceType(static_cast<std::int64_t>(config->ResourceType()));
        room->set_productionHolding(std::move(holding));
    }
    // A room has at most one channel, and a repeated call puts a new one in its place.
    channels.insert_or_assign(room->RoomId(), Engine::Subject<Signal>());
}

// Old channels are completed so that their subscribers learn of the end, and this must come before
// the merged room's setup: if that room carries the id of an old one, the reverse order would end
// its new channel.
void ProductionManager::OnRoomLinked(const std::shared_ptr<RoomData>& merged,
                                     const std::vector<std::shared_ptr<RoomData>>& old) {
    if (!merged || !rules.GetResourceRoomConfig(merged->RoomType())) return;
    for (const auto& room : old) {
        if (!room) continue;
        if (auto channel = channels.find(room->RoomId()); channel != channels.end()) {
            channel->second.OnCompleted();
            channels.erase(channel);
        }
    }
    InitRoomProduction(merged);
}

void ProductionManager::OnHoldingsPushed(
    const std::vector<std::shared_ptr<RoomProductionHoldingIndication>>& indications) {
    const auto& stock = _resourceManager->Stock();
    for (const auto& room : ProductionRules::ApplyPush(rules, indications, OwnRooms())) {
        const auto& holding = *room->productionHolding();
        const auto type = static_cast<ResourceType>(static_cast<std::int32_t>(holding.resourceType()));
        // Either limit counts as full: a holding of 100 with capacity 100, or a holding of 40 when
        // the stock has no space left for that resource.
        const bool full = holding.amount() >= GetRoomProductionCapacity(room.get()) || stock.ResourceFull(type);
        // A room without a channel still has its holding updated; only the signal is skipped.
        if (auto channel = channels.find(room->RoomId()); channel != channels.end()) {
            channel->second.OnNext({type, true, full});
        }
    }
}

bool ProductionManager::Collect(std::int64_t roomId, std::int32_t& collected, ResourceType& type) {
    // Both outputs are set first, so a missing room or holding leaves 0 and None behind.
    collected = 0;
    type = ResourceType::None;
    const auto room = RoomRules::FindRoom(OwnRooms(), roomId);
    if (!room || !room->productionHolding()) return false;
    const auto heldType =
        static_cast<ResourceType>(static_cast<std::int32_t>(room->productionHolding()->resourceType()));
    // The held type is read beforehand because the free space depends on it. With 120 held and
    // space for 50, 50 is collected and the result is false.
    const auto result = ProductionRules::Collect(*room, _resourceManager->Stock().ResourceFreeSpace(heldType));
    collected = result.collected;
    type = result.type;
    if (collected > 0) {
        // Set before the request goes out, so that an answer arriving during the subscription
        // still clears it.
        room->IsWaitingForResourceCollectedResponse = true;
        // The answer's result does not matter: any answer ends the wait, and the next full load settles the stock.
        std::weak_ptr<RoomData> waiting = room;
        _gameService->ResourceCollected(roomId, type, collected)
            .Subscribe([waiting](const auto&) {
                if (auto answered = waiting.lock()) answered->IsWaitingForResourceCollectedResponse = false;
            })
            .AddTo(disposables);
        _publisher->Publish(ResourceCollectedEvent{roomId, type, collected});
    }
    return result.complete;
}

std::int32_t ProductionManager::GetRoomProductionCapacity(const RoomData* room) const {
    return ProductionRules::GetRoomProductionCapacity(rules, room);
}

std::int64_t ProductionManager::GetRoomUnitsProductionPerHour(const RoomData& room) const {
    const auto* config = rules.GetResourceRoomConfig(room.RoomType());
    // The workers are an optional injection; without them the dwellers' share counts as 0.
    if (!config || !_workers) return 0;
    return _workers->GetProductionPerHour(room, config->ResourceType());
}

ProductionRules::Rate ProductionManager::CalcProductionPerSecondAndCapacity(const RoomData& room) const {
    return ProductionRules::CalcProductionPerSecondAndCapacity(rules, room, GetRoomUnitsProductionPerHour(room));
}

// Adds up the own rooms afresh on each call, skipping null entries and rooms of other resources.
float ProductionManager::CalcProductionPerSecond(ResourceType resource) const {
    float perSecond = 0.0f;
    for (const auto& room : OwnRooms()) {
        const auto* config = room ? rules.GetResourceRoomConfig(room->RoomType()) : nullptr;
        if (config && config->ResourceType() == resource) {
            perSecond += CalcProductionPerSecondAndCapacity(*room).perSecond;
        }
    }
    return perSecond;
}

// A channel exists only once InitRoomProduction has run for the room, so subscribing earlier
// yields the empty stream and later signals are missed.
Engine::Observable<ProductionManager::Signal> ProductionManager::GetProductionObservable(std::int64_t roomId) const {
    const auto channel = channels.find(roomId);
    if (channel == channels.end()) return Engine::Observable<Signal>::Empty();
    return channel->second;
}

}  // namespace Vorn
