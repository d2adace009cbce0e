#pragma once
/// One account's castle for the span of one message: its state, the castle's rules and its stock as the client
/// counts it, so that a handler charges exactly what the client charged. Nothing reaches the store until Save().

#include <cstdint>
#include <memory>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_rules.h"
#include "records/game_data.h"
#include "sandbox/handlers.h"

namespace Vorn::Sandbox {

class CastleState {
public:
    /// Throws std::runtime_error for an account the store does not have.
    explicit CastleState(CallContext& context);

    /// Writes the stock back into the state and stores the state.
    void Save();

    Rooms& rooms() { return data->mutable_roomData(); }
    std::int32_t ThroneLevel() { return RoomRules::ThroneLevel(rooms()); }
    bool HasFreeBuilder();
    /// A timed upgrade from the time the client sent, which it counts its timer from; a time ahead of the server's
    /// or far behind it is taken as now, so that no client shortens an upgrade.
    RoomRules::UpgradeStart Timed(std::int64_t clientTime) const;

    CallContext& context;
    std::shared_ptr<GameData> data;
    RecordCastleRules rules;
    ResourceStock stock;
};

}  // namespace Vorn::Sandbox
