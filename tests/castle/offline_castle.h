#pragma once
// The client's clock, state loader and rules over a stand-in for the game server, composed as the game composes them.

#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "engine/core/clock.h"

namespace Vorn::Testing {

/// `Server` answers what the test needs of the game server; the loader and the rules ask it.
template <typename Server>
struct OfflineCastle {
    Server server;
    Engine::VirtualClock realTime;
    GameTime gameTime{realTime};
    GameInfo gameInfo;
    GameDataLoader loader{server, gameTime, gameInfo};
    EquipmentSettings equipmentSettings;
    BasicSettings basicSettings{"", "", ""};
    ServerConfigManager config{server, equipmentSettings, basicSettings};
};

}  // namespace Vorn::Testing
