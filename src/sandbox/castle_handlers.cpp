#include <algorithm>

#include "castle/rules/castle_rules.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_rules.h"
#include "protocol/messages/room_build.h"
#include "protocol/messages/room_cancel.h"
#include "protocol/messages/room_upgrade.h"
#include "protocol/messages/room_upgrade_complete.h"
#include "protocol/messages/room_upgrade_directly.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/premium_data.h"
#include "records/server_config.h"
#include "sandbox/handlers.h"

namespace Vorn::Sandbox {

namespace {

/// A client's clock may lag the server's by a little; a time further back than this is taken as now, so that no
/// client shortens an upgrade by sending an old time.
constexpr std::int64_t AllowedClockLag = 5;

constexpr ResourceType StockTypes[] = {ResourceType::Gold,   ResourceType::Food, ResourceType::Elixir,
                                       ResourceType::Lumber, ResourceType::Iron, ResourceType::Diamond};

/// One account's castle for the span of one message: its state, the rules and its stock as the client counts it.
/// Nothing reaches the store until Save().
class Castle {
public:
    explicit Castle(CallContext& context)
        : context(context),
          data(context.LoadGameData(context.userId)),
          rules(context.content.serverConfig->roomConfig(), context.content.serverConfig->commonConfig()) {
        if (!data) throw std::runtime_error("No account " + context.userId);
        stock.RefreshAllResourceCapacity(rules, data->roomData());
        stock.InitByGameData(data->resource());
    }

    void Save() {
        auto& resources = data->mutable_resource();
        for (const ResourceType type : StockTypes) {
            const auto found = std::find_if(resources.begin(), resources.end(), [type](const auto& resource) {
                return resource->type() == static_cast<std::int64_t>(type);
            });
            auto resource =
                found != resources.end() ? *found : resources.emplace_back(std::make_shared<GameResource>());
            resource->set_type(static_cast<std::int64_t>(type));
            resource->set_amount(stock.ResourceAmount(type));
        }
        context.SaveGameData(*data);
    }

    Rooms& rooms() { return data->mutable_roomData(); }
    std::int32_t ThroneLevel() { return RoomRules::ThroneLevel(rooms()); }
    bool HasFreeBuilder() {
        const auto busy =
            std::count_if(rooms().begin(), rooms().end(), [](const auto& room) { return room->upgrading() != 0; });
        return busy < data->builders();
    }
    RoomRules::UpgradeStart Timed(std::int64_t clientTime) const {
        RoomRules::UpgradeStart how;
        how.premium = data->premium() && data->premium()->endTime() > context.now;
        // The client's timer counts from the time it sent; the server keeps the same start so both end together.
        how.now = clientTime <= context.now && clientTime >= context.now - AllowedClockLag ? clientTime : context.now;
        return how;
    }

    CallContext& context;
    std::shared_ptr<GameData> data;
    RecordCastleRules rules;
    ResourceStock stock;
};

template <typename Response>
std::shared_ptr<Response> Answer(RpcResponse result) {
    auto response = std::make_shared<Response>();
    response->set_result(static_cast<std::int64_t>(result));
    return response;
}

RpcResponse Build(CallContext& context, const RoomBuild::request& request) {
    Castle castle(context);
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
    Castle castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() != 0 || request.level() != room->Level() + 1) return RpcResponse::RoomStatusInvalid;
    if (!castle.HasFreeBuilder()) return RpcResponse::RoomStatusInvalid;
    if (!RoomRules::StartUpgrade(castle.rules, castle.stock, *room, castle.ThroneLevel(),
                                 castle.Timed(request.gameTime()))) {
        return RpcResponse::NotEnoughResources;
    }
    castle.Save();
    return RpcResponse::OK;
}

RpcResponse UpgradeDirectly(CallContext& context, const RoomUpgradeDirectly::request& request) {
    Castle castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() != 0 || request.level() != room->Level() + 1) return RpcResponse::RoomStatusInvalid;
    RoomRules::UpgradeStart how;
    how.useDiamonds = true;
    how.direct = true;
    if (!RoomRules::StartUpgrade(castle.rules, castle.stock, *room, castle.ThroneLevel(), how)) {
        return RpcResponse::NotEnoughResources;
    }
    castle.Save();
    return RpcResponse::OK;
}

/// The server never finishes an upgrade by itself: it waits for the client to report the end, or a speed-up that
/// it charges at its own time.
RpcResponse Complete(CallContext& context, const RoomUpgradeComplete::request& request) {
    Castle castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() == 0) return RpcResponse::RoomStatusInvalid;
    const std::int64_t end = room->upgradeStartTime() + room->upgradeTotalTime();
    if (request.speedUp() != 0) {
        const std::int32_t price = RoomRules::SpeedUpDiamonds(
            castle.rules, castle.ThroneLevel(), room->upgradeStartTime(), room->upgradeTotalTime(), context.now);
        // The client takes what the player has, never more; the server charges the same.
        castle.stock.ConsumeResource(ResourceType::Diamond, price);
    } else if (context.now < end) {
        return RpcResponse::RoomStatusInvalid;
    }
    room->set_upgrading(0);
    room->set_level(room->Level() + 1);
    castle.Save();
    return RpcResponse::OK;
}

/// A cancelled upgrade keeps what it was paid, as the client does.
RpcResponse Cancel(CallContext& context, const RoomCancel::request& request) {
    Castle castle(context);
    const auto room = RoomRules::FindRoom(castle.rooms(), request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (room->upgrading() == 0) return RpcResponse::RoomStatusInvalid;
    room->set_upgrading(0);
    castle.Save();
    return RpcResponse::OK;
}

}  // namespace

void AddCastleHandlers(Handlers& handlers) {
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
    handlers.Add<RoomCancel>([](CallContext& context, const RoomCancel::request& request) {
        return Answer<RoomCancel::response>(Cancel(context, request));
    });
}

}  // namespace Vorn::Sandbox
