#pragma once
/// The castle's rule services in a container, over a small castle of the test's own and the rules the local server
/// serves, with a game server that notes the rooms it hears of. What the build menu, the placement and the layout
/// editor stand on, without a screen.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/silent_game_service.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle_content.h"
#include "engine/core/clock.h"
#include "engine/inject/container.h"
#include "offline_castle.h"
#include "protocol/messages/get_game_data.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/player.h"
#include "records/room_data.h"
#include "records/server_config.h"

namespace Vorn::Testing {

class BuildServer : public SilentGameService {
public:
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::vector<std::int64_t> built;
    std::vector<std::vector<std::int64_t>> layouts;

    Answer<Vorn::GetGameData::response> GetGameData() override {
        auto answer = std::make_shared<Vorn::GetGameData::response>();
        answer->set_gameData(gameData);
        return Answer<Vorn::GetGameData::response>::Return(answer);
    }
    void RoomBuild(const RoomData& room) override { built.push_back(room.id()); }
};

/// A throne room at the entrance with a gold mine beside it, two builders, and the resources given.
struct BuildCastle : OfflineCastle<BuildServer> {
    CastleContent content;
    Publisher bus;
    Engine::Container container;

    BuildCastle() {
        auto& data = *server.gameData;
        data.set_player(std::make_shared<Player>());
        data.player()->set_id("builder");
        data.set_time(1'800'000'000);
        data.set_builders(2);
        data.set_globalRoomId(10);
        data.set_roomData(
            {MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0}), MakeRoom(2, RoomType::GoldProduction, 1, {6, 0, 0})});
        ServerConfig rules;
        rules.set_roomConfig(content.rooms);
        rules.set_commonConfig(content.common);
        config.Init(rules);
        loader.Load().Subscribe([](bool) {});
        gameTime.Set(data.time());

        container.Bind<IGameService>().FromInstance(static_cast<IGameService&>(server));
        container.Bind<GameDataLoader>().FromInstance(loader);
        container.Bind<GameTime>().FromInstance(gameTime);
        container.Bind<Publisher>().FromInstance(bus);
        container.Bind<ServerConfigManager>().FromInstance(config);
        container.Bind<ResourceManager>();
        container.Bind<RoomManager>();
    }
    ~BuildCastle() { container.Dispose(); }

    /// Starts the services as the start-up does once the state and the rules are in.
    void Start() {
        container.Start();
        Resources().OnGameReady();
        Rooms().OnGameReady();
    }

    RoomManager& Rooms() { return container.Resolve<RoomManager>(); }
    ResourceManager& Resources() { return container.Resolve<ResourceManager>(); }
    ResourceStock& Stock() { return Resources().Stock(); }
    Costs BuildCost(RoomType type) const { return *content.Rules().GetRoomConfig(type)->GetBuildCost(); }
    /// Just enough of each resource for the build, less `short` of the first.
    void FundBuild(RoomType type, std::int64_t shortBy = 0) {
        const auto costs = BuildCost(type);
        for (const auto& cost : costs) {
            Stock().ConsumeResource(cost->ResourceType(), Stock().ResourceAmount(cost->ResourceType()));
            Stock().AddResource(cost->ResourceType(), cost->amount() - (cost == costs.front() ? shortBy : 0));
        }
    }
};

}  // namespace Vorn::Testing
