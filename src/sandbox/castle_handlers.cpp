#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "battle/dweller_battle_values.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/production_rules.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_catalogue.h"
#include "castle/rules/room_rules.h"
#include "engine/core/log.h"
#include "protocol/messages/resource_collected.h"
#include "protocol/messages/room_build.h"
#include "protocol/messages/room_cancel.h"
#include "protocol/messages/room_layout_save.h"
#include "protocol/messages/room_link.h"
#include "protocol/messages/room_upgrade.h"
#include "protocol/messages/room_upgrade_complete.h"
#include "protocol/messages/room_upgrade_directly.h"
#include "protocol/messages/show_room_resource_collector.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/room_new_pos.h"
#include "records/room_production_holding.h"
#include "records/room_production_holding_indication.h"
#include "records/server_config.h"
#include "records/unit_data.h"
#include "sandbox/castle_state.h"
#include "sandbox/dweller_training.h"
#include "sandbox/handlers.h"

namespace Vorn::Sandbox {

namespace {

template <typename Response>
std::shared_ptr<Response> Answer(RpcResponse result) {
    auto response = std::make_shared<Response>();
    response->set_result(static_cast<std::int64_t>(result));
    return response;
}

RpcResponse Build(CallContext& context, const RoomBuild::request& request) {
    CastleState castle(context);
    const auto type = static_cast<RoomType>(request.roomType());
    if (!request.gridIndex() || !castle.rules.GetRoomConfig(type)) return RpcResponse::RoomInvalid;
    if (request.roomId() < castle.data->globalRoomId() || RoomRules::FindRoom(castle.rooms(), request.roomId())) {
        return RpcResponse::RoomInvalid;
    }
    if (!castle.HasFreeBuilder()) return RpcResponse::RoomStatusInvalid;
    const auto room = RoomRules::BuildRoom(castle.rules, castle.stock, castle.rooms(), type,
                                           GridIndex::FromRoomPos(*request.gridIndex()), request.roomId(),
                                           castle.ThroneLevel(), castle.Timed(request.gameTime()));
    if (!room) return RpcResponse::NotEnoughResources;
    castle.data->set_globalRoomId(request.roomId() + 1);
    castle.Save();
    return RpcResponse::OK;
}

RpcResponse Upgrade(CallContext& context, const RoomUpgrade::request& request) {
    CastleState castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() != 0 || request.level() != room->Level() + 1) return RpcResponse::RoomStatusInvalid;
    if (!castle.HasFreeBuilder()) return RpcResponse::RoomStatusInvalid;
    if (!RoomRules::StartUpgrade(castle.rules, castle.stock, *room, castle.ThroneLevel(),
                                 castle.Timed(request.gameTime()))) {
        return RpcResponse::NotEnoughResources;
    }
    DwellerTraining::StopInRoom(*castle.data, room->id());
    castle.Save();
    return RpcResponse::OK;
}

RpcResponse UpgradeDirectly(CallContext& context, const RoomUpgradeDirectly::request& request) {
    CastleState castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() != 0 || request.level() != room->Level() + 1) return RpcResponse::RoomStatusInvalid;
    RoomRules::UpgradeStart how;
    how.useDiamonds = true;
    how.direct = true;
    if (!RoomRules::StartUpgrade(castle.rules, castle.stock, *room, castle.ThroneLevel(), how)) {
        return RpcResponse::NotEnoughResources;
    }
    // The new level comes at once, and with it what a training room can teach, as when a timed upgrade ends.
    DwellerTraining::StartInRoom(*castle.data, *context.content.serverConfig, *room, context.now);
    castle.Save();
    return RpcResponse::OK;
}

/// The server never finishes an upgrade by itself: it waits for the client to report the end, or a speed-up that
/// it charges at its own time. The client ends it by its own clock, which may run a little ahead of the server's.
RpcResponse Complete(CallContext& context, const RoomUpgradeComplete::request& request) {
    CastleState castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() == 0) {
        Engine::Log::Warning("Sandbox: refused the end of an upgrade of room {} that is not upgrading", room->id());
        return RpcResponse::RoomStatusInvalid;
    }
    const std::int64_t end = room->upgradeStartTime() + room->upgradeTotalTime();
    if (request.speedUp() != 0) {
        const std::int32_t price = RoomRules::SpeedUpDiamonds(
            castle.rules, castle.ThroneLevel(), room->upgradeStartTime(), room->upgradeTotalTime(), context.now);
        // The client takes what the player has, never more; the server charges the same.
        castle.stock.ConsumeResource(ResourceType::Diamond, price);
    } else if (context.now + ClientClockLag < end) {
        Engine::Log::Warning(
            "Sandbox: refused the end of the upgrade of room {}: due at {}, the client said {}, now {}", room->id(),
            end, request.gameTime(), context.now);
        return RpcResponse::RoomStatusInvalid;
    }
    room->set_upgrading(0);
    room->set_level(room->Level() + 1);
    DwellerTraining::StartInRoom(*castle.data, *context.content.serverConfig, *room, context.now);
    castle.Save();
    return RpcResponse::OK;
}

/// A cancelled upgrade keeps what it was paid, as the client does.
RpcResponse Cancel(CallContext& context, const RoomCancel::request& request) {
    CastleState castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() == 0) return RpcResponse::RoomStatusInvalid;
    room->set_upgrading(0);
    DwellerTraining::StartInRoom(*castle.data, *context.content.serverConfig, *room, context.now);
    castle.Save();
    return RpcResponse::OK;
}

std::int64_t WorkersPerHour(const GameData& data, const RoomData& room, ResourceType resource) {
    std::int64_t total = 0;
    for (const auto& unit : data.unitData()) {
        if (unit->workRoomId() == room.id()) total += DwellerValues::GetProductionValue(*unit, resource);
    }
    return total;
}

/// Advances the room's holding to `now` at the room's and its workers' rate, up to the room's capacity; a holding
/// already above it (the room lost a level's worth of capacity) keeps what it has. Answers whether the room has
/// news for the client: a new holding, or more whole units than before.
bool Accrue(const CastleRules& rules, const GameData& data, RoomData& room, std::int64_t now) {
    const auto* config = rules.GetResourceRoomConfig(room.RoomType());
    if (!config) return false;
    auto holding = room.productionHolding();
    if (!holding) {
        holding = std::make_shared<RoomProductionHolding>();
        holding->set_resourceType(static_cast<std::int64_t>(config->ResourceType()));
        holding->set_amount(0.0);
        holding->set_lastCalcTime(now);
        room.set_productionHolding(holding);
        return true;
    }
    const auto resource = static_cast<ResourceType>(holding->resourceType());
    const auto rate =
        ProductionRules::CalcProductionPerSecondAndCapacity(rules, room, WorkersPerHour(data, room, resource));
    const float before = static_cast<float>(holding->amount());
    const float elapsed = static_cast<float>(std::max<std::int64_t>(0, now - holding->lastCalcTime()));
    const float capacity = static_cast<float>(rate.capacity);
    const float after = before >= capacity ? before : std::min(capacity, before + rate.perSecond * elapsed);
    holding->set_amount(after);
    holding->set_lastCalcTime(now);
    holding->set_showIndicator(after >= 1.0f);
    return std::floor(after) > std::floor(before);
}

/// Brings every production room of the caller up to the message's time, offline hours included, and pushes the
/// rooms that have something new to collect.
void AccrueProduction(CallContext& context) {
    CastleState castle(context);
    auto push = std::make_shared<ShowRoomResourceCollector::request>();
    for (const auto& room : castle.rooms()) {
        if (!Accrue(castle.rules, *castle.data, *room, context.now)) continue;
        auto indication = std::make_shared<RoomProductionHoldingIndication>();
        indication->set_id(room->id());
        indication->set_productionHolding(room->productionHolding());
        push->mutable_resourceRooms().push_back(indication);
    }
    castle.Save();
    if (!push->resourceRooms().empty()) context.PushTo(context.userId, ShowRoomResourceCollector::Tag, push);
}

/// The client takes whole units that its stock has room for; it may not take more than the room holds.
RpcResponse Collect(CallContext& context, const ResourceCollected::request& request) {
    CastleState castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    const auto holding = room ? room->productionHolding() : nullptr;
    if (!holding || holding->resourceType() != request.resourceType()) return RpcResponse::RoomInvalid;
    if (request.amount() < 0 || static_cast<double>(request.amount()) > std::floor(holding->amount())) {
        return RpcResponse::NotEnoughResources;
    }
    holding->set_amount(holding->amount() - static_cast<double>(request.amount()));
    holding->set_showIndicator(holding->amount() >= 1.0);
    castle.stock.AddResource(static_cast<ResourceType>(request.resourceType()), request.amount());
    castle.Save();
    return RpcResponse::OK;
}

/// The group that the client merged, planned from one of its members with the client's own rule, or nullopt
/// when no member plans exactly that group.
std::optional<RoomRules::LinkPlan> PlanRequestedLink(const Rooms& rooms, const std::vector<std::int64_t>& oldIds) {
    static const RoomCatalogue catalogue;
    std::vector<std::int64_t> wanted = oldIds;
    std::sort(wanted.begin(), wanted.end());
    for (const std::int64_t id : oldIds) {
        const auto room = RoomRules::FindRoom(rooms, id);
        if (!room) return std::nullopt;
        auto plan = RoomRules::PlanLink(catalogue, rooms, *room);
        if (!plan) continue;
        std::vector<std::int64_t> planned;
        for (const auto& member : plan->group) planned.push_back(member->id());
        std::sort(planned.begin(), planned.end());
        if (planned == wanted) return plan;
    }
    return std::nullopt;
}

/// What the merged rooms held and who worked in them pass to the merged room, so that nothing is lost.
void HandOver(GameData& data, const Rooms& group, RoomData& merged, std::int64_t now) {
    double held = 0.0;
    std::int64_t resourceType = 0;
    for (const auto& member : group) {
        if (const auto& holding = member->productionHolding()) {
            held += holding->amount();
            resourceType = holding->resourceType();
        }
    }
    if (resourceType != 0) {
        auto holding = std::make_shared<RoomProductionHolding>();
        holding->set_resourceType(resourceType);
        holding->set_amount(held);
        holding->set_lastCalcTime(now);
        merged.set_productionHolding(holding);
    }
    for (const auto& unit : data.mutable_unitData()) {
        const bool worked = std::any_of(group.begin(), group.end(),
                                        [&unit](const auto& member) { return member->id() == unit->workRoomId(); });
        if (worked) unit->set_workRoomId(merged.id());
    }
}

RpcResponse Link(CallContext& context, const RoomLink::request& request) {
    CastleState castle(context);
    if (request.newRoomId() < castle.data->globalRoomId() || RoomRules::FindRoom(castle.rooms(), request.newRoomId())) {
        return RpcResponse::RoomInvalid;
    }
    const auto plan = PlanRequestedLink(castle.rooms(), request.oldRoomIds());
    if (!plan) return RpcResponse::RoomStatusInvalid;
    const auto merged = RoomRules::ApplyLink(castle.rooms(), *plan, request.newRoomId());
    HandOver(*castle.data, plan->group, *merged, context.now);
    castle.data->set_globalRoomId(request.newRoomId() + 1);
    castle.Save();
    return RpcResponse::OK;
}

/// Every move of a layout or none: a move of a room the castle does not have refuses the whole save.
void SaveLayout(CallContext& context, const RoomLayoutSave::request& request) {
    CastleState castle(context);
    for (const auto& move : request.changedRooms()) {
        const auto room = move && move->pos() ? RoomRules::FindRoom(castle.rooms(), move->id()) : nullptr;
        if (!room) throw std::runtime_error("The layout moves a room that is not there");
        room->set_gridIndex(GridIndex::FromRoomPos(*move->pos()).ToRoomPos());
    }
    castle.Save();
}

}  // namespace

void AddCastleHandlers(Handlers& handlers) {
    handlers.BeforeEachCall(AccrueProduction);
    handlers.Add<ResourceCollected>([](CallContext& context, const ResourceCollected::request& request) {
        return Answer<ResourceCollected::response>(Collect(context, request));
    });
    handlers.Add<RoomBuild>([](CallContext& context, const RoomBuild::request& request) {
        return Answer<RoomBuild::response>(Build(context, request));
    });
    handlers.Add<RoomUpgrade>([](CallContext& context, const RoomUpgrade::request& request) {
        return Answer<RoomUpgrade::response>(Upgrade(context, request));
    });
    handlers.Add<RoomUpgradeDirectly>([](CallContext& context, const RoomUpgradeDirectly::request& request) {
        UpgradeDirectly(context, request);
        return std::shared_ptr<Wire::Record>();
    });
    handlers.Add<RoomUpgradeComplete>([](CallContext& context, const RoomUpgradeComplete::request& request) {
        return Answer<RoomUpgradeComplete::response>(Complete(context, request));
    });
    handlers.Add<RoomLink>([](CallContext& context, const RoomLink::request& request) {
        return Answer<RoomLink::response>(Link(context, request));
    });
    handlers.Add<RoomLayoutSave>([](CallContext& context, const RoomLayoutSave::request& request) {
        SaveLayout(context, request);
        return std::shared_ptr<Wire::Record>();
    });
    handlers.Add<RoomCancel>([](CallContext& context, const RoomCancel::request& request) {
        return Answer<RoomCancel::response>(Cancel(context, request));
    });
}

}  // namespace Vorn::Sandbox
