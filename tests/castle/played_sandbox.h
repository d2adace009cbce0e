#pragma once
// The sandbox on a data folder of its own, with a clock the test turns, and one player logged in to it.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../net/sandbox_fixture.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/room_upgrade.h"
#include "protocol/messages/room_upgrade_complete.h"
#include "protocol/messages/unit_enter_room.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/unit_data.h"
#include "support/base/test_data.h"

namespace Vorn {

/// Restart() brings up a new server on the same folder and logs the same account in again; OnConnected() is
/// where a test adds its push handlers.
class PlayedSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        folder = Testing::FreshTestFolder("played");
        Start("new");
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(folder);
    }
    virtual void OnConnected() {}

    void Start(const std::string& userId) {
        server = std::make_unique<Sandbox::Server>(ClockedSandboxOptions(now, folder));
        server->Start();
        player = std::make_unique<PlayerSession>();
        ASSERT_TRUE(player->Connect(*server, userId));
        OnConnected();
    }
    void Stop() {
        player.reset();
        if (server) server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
    }
    void Restart() {
        const auto userId = player->login.uid;
        Stop();
        Start(userId);
    }

    std::shared_ptr<GameData> Load() { return player->Call<GetGameData>({})->gameData(); }
    /// The dweller of this id in the player's state, or null.
    static std::shared_ptr<UnitData> Unit(const GameData& data, std::int64_t id) {
        for (const auto& unit : data.unitData()) {
            if (unit->id() == id) return unit;
        }
        return nullptr;
    }
    /// The dweller as the server holds it now.
    std::shared_ptr<UnitData> Unit(std::int64_t id) { return Unit(*Load(), id); }
    /// Sends the dweller to work in the room, in its first slot; answers the server's result.
    std::int64_t Enter(std::int64_t unitId, std::int64_t roomId) {
        UnitEnterRoom::request request;
        request.set_gameTime(now);
        request.set_unitId(unitId);
        request.set_roomId(roomId);
        request.set_roomSlot(0);
        return player->Call<UnitEnterRoom>(request)->result();
    }

    std::filesystem::path folder;
    /// Upgrades a room to the level and, `seconds` later on the server's clock, completes it; false when the server
    /// refuses either step.
    bool UpgradeRoom(std::int64_t roomId, std::int64_t level, std::int64_t seconds) {
        RoomUpgrade::request upgrade;
        upgrade.set_gameTime(now);
        upgrade.set_roomId(roomId);
        upgrade.set_level(level);
        if (player->Call<RoomUpgrade>(upgrade)->result() != static_cast<std::int64_t>(RpcResponse::OK)) return false;
        now += seconds;
        RoomUpgradeComplete::request complete;
        complete.set_gameTime(now);
        complete.set_roomId(roomId);
        complete.set_level(level);
        return player->Call<RoomUpgradeComplete>(complete)->result() == static_cast<std::int64_t>(RpcResponse::OK);
    }

    std::atomic<std::int64_t> now{100000};
    std::unique_ptr<Sandbox::Server> server;
    std::unique_ptr<PlayerSession> player;
};

}  // namespace Vorn
