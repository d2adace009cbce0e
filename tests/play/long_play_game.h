#pragma once
// The whole game against its local server over real sockets, played by a seeded random player: it taps anywhere
// (mostly on what a player would tap), holds, drags dwellers and the camera, presses the back key, jumps the clock,
// drops the line and restarts the game on the same data folder. After every action there must be a way on, the log
// must hold no error but the expected ones, and whenever the line is up and quiet the client's castle must equal
// what the server would load for a fresh login.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/scene_loader.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view_manager.h"
#include "client/game_app.h"
#include "client/home_scene.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface.h"
#include "home_ui/screen/home_ui_controller.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/get_game_data.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/room_pos_index.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"
#include "sandbox/server.h"
#include "support/base/log_capture.h"
#include "support/game/sandbox_game.h"

namespace Vorn::Testing {

/// The errors that play may log: each is the game telling of a fault of the line, the server or the store that it then
/// handles.
inline const std::vector<std::string>& ExpectedPlayErrors() {
    static const std::vector<std::string> expected = {
        // A second tap on an offer while the store still holds its first purchase open: the store refuses the
        // second, as a phone's does, the game says so and tells the server, and the first goes on.
        "[IAPManager] OnPurchaseFailed called, reason: ExistingPurchasePending",
    };
    return expected;
}

/// What a castle holds, in the terms the client and the server share, printed one line per thing so that two of
/// them can be compared and their difference shown.
inline std::map<std::string, std::string> CastleLines(const std::vector<std::shared_ptr<RoomData>>& rooms,
                                                      const std::vector<std::shared_ptr<UnitData>>& units,
                                                      const std::map<std::int64_t, std::int64_t>& stock) {
    std::map<std::string, std::string> lines;
    for (const auto& room : rooms) {
        const auto& cell = room->gridIndex();
        lines[fmt::format("room {}", room->id())] = fmt::format(
            "type {} level {} link {} cell {},{},{} upgrading {}", room->type(), room->level(), room->link(),
            cell ? cell->x() : -1, cell ? cell->y() : -1, cell ? cell->z() : -1, room->upgrading());
    }
    for (const auto& unit : units) {
        std::string stats;
        for (const auto& stat : unit->baseStat()) stats += fmt::format(" {}={}", stat->type(), stat->value());
        // Which stat a dweller trains, not since when: the two sides count its start each from its own second.
        const UnitStat training = unit->TrainingStat();
        lines[fmt::format("dweller {}", unit->id())] = fmt::format(
            "room {} stars {} stats{}{}{}", unit->workRoomId(), unit->stars(), stats,
            training != UnitStat::UnknownUnitStat ? fmt::format(" training {}", static_cast<int>(training)) : "",
            unit->outside() ? " waiting outside" : "");
    }
    for (const auto& [type, amount] : stock) lines[fmt::format("stock {}", type)] = std::to_string(amount);
    return lines;
}

/// The castle of a loaded game state, in the lines of `CastleLines`; a resource it does not hold counts 0.
inline std::map<std::string, std::string> LoadedCastle(const GameData& data) {
    std::map<std::int64_t, std::int64_t> amounts;
    for (const auto type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                            ResourceType::Iron, ResourceType::Diamond}) {
        amounts[static_cast<std::int64_t>(type)] = 0;
    }
    for (const auto& resource : data.resource()) amounts[resource->type()] = resource->amount();
    return CastleLines(data.roomData(), data.unitData(), amounts);
}

/// The lines in which two castles differ, or nothing.
inline std::string CastleDifference(const std::map<std::string, std::string>& client,
                                    const std::map<std::string, std::string>& server) {
    std::string difference;
    for (const auto& [key, line] : client) {
        const auto other = server.find(key);
        if (other == server.end()) {
            difference += fmt::format("  {}: the client has \"{}\", the server nothing\n", key, line);
        } else if (other->second != line) {
            difference += fmt::format("  {}: the client has \"{}\", the server \"{}\"\n", key, line, other->second);
        }
    }
    for (const auto& [key, line] : server) {
        if (!client.contains(key))
            difference += fmt::format("  {}: the server has \"{}\", the client nothing\n", key, line);
    }
    return difference;
}

/// One number for a castle's lines.
inline std::string CastleDigest(const std::map<std::string, std::string>& lines) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& [key, line] : lines) {
        for (const char c : key + "=" + line + ";") hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

class LongPlayGame : public SandboxGame {
protected:
    static constexpr std::int64_t ServerStart = 1'800'000'000;

    void SetUp() override {
        MakeDataFolder("long");
        for (const auto& text : ExpectedPlayErrors()) app.TolerateLogError(text);
        // The server's clock keeps the game's, so that a jump of the clock is a jump for both.
        app.Loop().AddFrameStart([this] { serverNow = ServerStart + static_cast<std::int64_t>(app.Clock().Now()); });
        StartServer();
    }

    /// The server on the data folder, on the ports it had before when it is started again, keeping the test's clock.
    void StartServer() {
        auto options = ServerOptions();
        options.loginPort = loginPort;
        options.gamePort = gamePort;
        options.clock = serverClock ? serverClock : [this] { return serverNow.load(); };
        SandboxGame::StartServer(options);
        loginPort = server->LoginPort();
        gamePort = server->GamePort();
    }

    /// Makes the game as the program does and plays until its castle is on screen, ending a new account's intro story
    /// as it begins; false when the castle never came.
    bool StartGame() {
        MakeGame(loginPort);
        game->onReady = [this] { ++readyCount; };
        const int before = readyCount;
        game->Reload();
        if (!PlayUntil([&] { return AtHome() && readyCount > before; })) return false;
        OnStarted();
        return true;
    }

    /// Heard each time the game has come up on its castle.
    virtual void OnStarted() {}

    /// Frames until `done`, each letting a moment of real time pass too, since the sockets answer in real time.
    bool PlayUntil(const std::function<bool()>& done, double seconds = 20) {
        return FramesUntil(done, std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)),
                           std::chrono::microseconds(300));
    }

    /// The client's castle as it stands.
    std::map<std::string, std::string> ClientCastle() {
        auto& project = game->Project();
        const auto& stock = project.Resolve<ResourceManager>().Stock();
        std::map<std::int64_t, std::int64_t> amounts;
        for (const auto type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                ResourceType::Iron, ResourceType::Diamond}) {
            amounts[static_cast<std::int64_t>(type)] = stock.ResourceAmount(type);
        }
        return CastleLines(project.Resolve<RoomManager>().GetAllRooms(), project.Resolve<UnitManager>().GetAllUnits(),
                           amounts);
    }

    /// Asks the server for the account as a login loads it, over the game's own line, so that the answer comes
    /// after everything the game sent before; compares the client's castle with it the moment it arrives. Answers
    /// nothing when the two agree, the difference when they do not, and nullopt when the line gave no answer.
    std::optional<std::string> CompareWithServer() {
        std::optional<std::string> outcome;
        bool ended = false;
        auto call = game->Project().Resolve<IGameService>().GetGameData().Subscribe(
            [&](const std::shared_ptr<GetGameData::response>& answer) {
                if (answer && answer->gameData())
                    outcome = CastleDifference(ClientCastle(), LoadedCastle(*answer->gameData()));
                ended = true;
            },
            [&](std::exception_ptr) { ended = true; });
        PlayUntil([&] { return ended; }, 5);
        return outcome;
    }

    std::uint16_t loginPort = 0, gamePort = 0;
    std::atomic<std::int64_t> serverNow{ServerStart};
    /// The server's clock, when a test gives it another than the game's.
    Sandbox::Clock serverClock;
    int readyCount = 0;
};

}  // namespace Vorn::Testing
