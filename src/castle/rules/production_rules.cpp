/*
 * Takes resource units out of a room's production holding, puts holdings pushed by the server into
 * the room records, and works out production figures. Both record-changing functions work on the
 * same holding: ApplyPush sets it on a room, and Collect later reduces it and refreshes its
 * marker. The figures come from the room configuration that CastleRules finds by room type, and a
 * type without one yields zeros before worker output is added.
 */
#include "castle/rules/production_rules.h"

#include <algorithm>
#include <cmath>

#include "castle/rules/castle_rules.h"
#include "engine/core/numbers.h"

namespace Vorn::ProductionRules {

Collection Collect(RoomData& room, std::int32_t freeSpace) {
    const auto& holding = room.productionHolding();
    if (!holding) return {};
    Collection result;
    result.type = static_cast<ResourceType>(static_cast<std::int32_t>(holding->resourceType()));
    // A holding read from the wire may hold any number; it is cut to a whole 32-bit amount without overflowing.
    const std::int64_t held = Engine::TruncateTo32(holding->amount());
    // A negative free space, as in a stock above its capacity, takes 0 instead of giving units
    // back. With 120 held and 50 free, 50 are collected, 70 stay and the marker remains.
    result.collected = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(freeSpace, held)));
    // Subtracts from the stored amount, not from the truncated one, so 120.7 less 120 leaves 0.7
    // to grow on.
    holding->set_amount(holding->amount() - result.collected);
    holding->set_showIndicator(result.collected != held);
    result.complete = result.collected == held;
    return result;
}

std::vector<std::shared_ptr<RoomData>> ApplyPush(
    const CastleRules& rules, const std::vector<std::shared_ptr<RoomProductionHoldingIndication>>& indications,
    const std::vector<std::shared_ptr<RoomData>>& rooms) {
    std::vector<std::shared_ptr<RoomData>> shown;
    for (const auto& indication : indications) {
        if (!indication) continue;
        auto room = std::find_if(rooms.begin(), rooms.end(),
                                 [&](const auto& r) { return r && r->RoomId() == indication->id(); });
        // A room with a collection in flight is skipped, because the push would overwrite the
        // amount Collect has already reduced.
        if (room == rooms.end() || (*room)->IsWaitingForResourceCollectedResponse) continue;
        auto holding = indication->productionHolding();
        if (!holding) {
            holding = std::make_shared<RoomProductionHolding>();
            holding->set_amount(0);
            if (const auto* config = rules.GetResourceRoomConfig((*room)->RoomType())) {
                holding->set_resourceType(static_cast<std::int64_t>(config->ResourceType()));
            }
        }
        (*room)->set_productionHolding(holding);
        if (holding->HasShowIndicator() && holding->showIndicator()) shown.push_back(*room);
    }
    return shown;
}

std::int32_t GetRoomProductionCapacity(const CastleRules& rules, const RoomData* room) {
    const auto* config = room ? rules.GetResourceRoomConfig(room->RoomType()) : nullptr;
    return config ? config->GetRoomCapacity(room) : 0;
}

Rate CalcProductionPerSecondAndCapacity(const CastleRules& rules, const RoomData& room, std::int64_t workersPerHour) {
    Rate rate;
    if (const auto* config = rules.GetResourceRoomConfig(room.RoomType())) {
        const auto own = config->GetRoomProductionAndCapacity(&room);
        rate = {own.perSecond, own.capacity};
    }
    // Workers count even where the type has no resource configuration, so such a room can show a
    // rate with capacity 0. 7200 an hour adds 2 per second.
    rate.perSecond += static_cast<float>(workersPerHour) / 3600.0f;
    return rate;
}

std::int64_t PerHour(float perSecond) { return static_cast<std::int64_t>(perSecond * 3600.0f); }

}  // namespace Vorn::ProductionRules
