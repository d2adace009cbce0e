// The seeded random player of tests/play, as long as it is asked to play, outside the test suite:
//
//   build/long_play SEED ACTIONS                      plays ACTIONS actions from SEED against a server of its own;
//                                                      a failure names the seed and the last actions; at the end it
//                                                      says how often each scene and dialog came up
//   build/long_play --until-killed FOLDER PORT SEED   the kill test's child: plays on the data folder FOLDER against
//                                                      the server on PORT (0: one in this process) until it is
//                                                      killed, and says "Ready" each time the game has come up
//
// VORN_LONG_PLAY_TRACE=1 prints each action as it is played.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "castle/changed_account.h"
#include "engine/core/main_thread.h"
#include "engine/platform/files.h"
#include "play/long_play_player.h"
#include "records/enums.h"

namespace Vorn {
namespace {

/// What the command line asked for.
struct Asked {
    std::uint64_t seed = 0;
    int actions = 0;
    bool untilKilled = false;
    std::filesystem::path folder;
    std::uint16_t loginPort = 0;
};
Asked asked;

/// The player of `build/long_play SEED ACTIONS`. An odd seed plays a castle that has grown past the new account's
/// first steps, with its throne at level 2, a barracks holding a squad, a clan hall and an equipment workshop: the
/// missions' battles, the clan and the workshop lie behind rooms that random play seldom builds.
class SeededPlayer : public Testing::LongPlayer {
protected:
    void SetUp() override {
        if (asked.seed % 2 == 1) {
            grownContent = Testing::SandboxContentWithNewAccount("long-grown", [](nlohmann::json& account) {
                for (auto& room : account["roomData"]) {
                    if (room["type"] == static_cast<int>(RoomType::ThroneRoom)) room["level"] = 2;
                }
                Testing::PutSquadInBarracks(account);
                const auto add = [&](std::int64_t id, RoomType type, int x, int y) {
                    account["roomData"].push_back({{"id", id},
                                                   {"type", static_cast<int>(type)},
                                                   {"level", 1},
                                                   {"link", 0},
                                                   {"gridIndex", {{"x", x}, {"y", y}, {"z", 0}}},
                                                   {"upgrading", 0}});
                };
                add(8, RoomType::ClanHall, 0, 1);
                add(9, RoomType::EquipmentWorkshop, 13, 1);
                account["globalRoomId"] = 10;
            });
            sandboxContent = grownContent;
        }
        LongPlayer::SetUp();
    }

    void TearDown() override {
        LongPlayer::TearDown();
        if (!grownContent.empty()) std::filesystem::remove_all(grownContent);
    }

    std::filesystem::path grownContent;
};

TEST_F(SeededPlayer, PlaysAsLongAsAsked) {
    Play(asked.seed, asked.actions);
    std::printf("played %d actions from seed %llu, compared the castles %d times\n", played,
                static_cast<unsigned long long>(asked.seed), compared);
    for (const auto& [what, times] : reached) std::printf("reached %s %d times\n", what.c_str(), times);
}

/// The server's time that a run of the kill test's child left in the data folder, if any.
std::optional<std::int64_t> KeptClock(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::int64_t seconds = 0;
    if (in >> seconds) return seconds;
    return std::nullopt;
}

/// Keeps the server's time whole even when the run is killed while writing it.
void KeepClock(const std::filesystem::path& file, std::int64_t seconds) {
    const std::filesystem::path fresh = file.string() + ".new";
    std::ofstream(fresh, std::ios::trunc) << seconds << '\n';
    std::filesystem::rename(fresh, file);
}

/// The kill test's child: a random player on the data folder and server it is given, who never stops. Each time the
/// game has come up it prints the castle that its start loaded, a "Castle KEY: LINE" for each line, then "Ready" with
/// the account and the castle's digest; it is killed from outside.
///
/// The castle is taken as the server handed it over, at the first frame after the game state came: from then on the
/// game's own time moves it on (an upgrade that fell due during the start-up ends at once), by as many seconds as
/// the start-up took frames, which the load of the machine decides.
class KilledPlayer : public Testing::LongPlayer {
protected:
    void SetUp() override {
        loginPort = asked.loginPort;
        Engine::MainThread::BindToThisThread();
        dataFolder = asked.folder;
        Engine::Files::SetDataFolder(dataFolder);
        for (const auto& text : Testing::ExpectedPlayErrors()) app.TolerateLogError(text);
        // Before the game's own work of the frame, so that no second of the game has counted on the state yet.
        app.Loop().AddFrameStart([this] {
            if (!game) return;
            const auto& data = game->Project().Resolve<GameDataLoader>().Data();
            if (!data || data == loadedData) return;
            loadedData = data;
            loadedCastle = Testing::LoadedCastle(*data);
        });
        if (loginPort == 0) {
            // The server of the game's own process, as the program runs it without a server named; its clock keeps
            // the game's. The game's clock starts again at nought with each run, but a device's clock does not go
            // back when the game is killed: each run carries on from the last time that the server could have read,
            // kept in the data folder before the server may read it.
            const std::filesystem::path kept = dataFolder / "server_clock";
            const std::int64_t base = KeptClock(kept).value_or(ServerStart);
            serverNow = base;
            app.Loop().AddFrameStart([this, kept, base, written = base]() mutable {
                const std::int64_t now = base + static_cast<std::int64_t>(app.Clock().Now());
                if (now > written) {
                    KeepClock(kept, now);
                    written = now;
                }
                serverNow = now;
            });
            StartServer();
        } else {
            // A server of another process keeps the system's clock, so the game's must not run ahead of it.
            const auto start = std::chrono::steady_clock::now();
            app.Loop().AddFrameStart([this, start] {
                while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                       app.Clock().Now()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        }
    }

    void OnStarted() override {
        for (const auto& [key, line] : loadedCastle) std::printf("Castle %s: %s\n", key.c_str(), line.c_str());
        std::printf("Ready %s %s\n", Service<GameInfo>().UserId.Value().c_str(),
                    Testing::CastleDigest(loadedCastle).c_str());
        std::fflush(stdout);
    }

    /// The data folder is the killing test's and outlives this run: a play that ends by itself, on a fault it found,
    /// must leave the store there for the test to read.
    void TearDown() override {
        dataFolder.clear();
        LongPlayer::TearDown();
    }

    /// The game state that the last start loaded, and its castle then.
    std::shared_ptr<GameData> loadedData;
    std::map<std::string, std::string> loadedCastle;
};

TEST_F(KilledPlayer, PlaysUntilKilled) { Play(asked.seed, 1'000'000'000); }

/// Reads the command line into `asked`; false, with the usage printed, when it is not one of the two forms.
bool ReadCommandLine(int argc, char** argv) {
    try {
        if (argc == 5 && std::string_view(argv[1]) == "--until-killed") {
            asked.untilKilled = true;
            asked.folder = argv[2];
            asked.loginPort = static_cast<std::uint16_t>(std::stoul(argv[3]));
            asked.seed = std::stoull(argv[4]);
            return true;
        }
        if (argc == 3) {
            asked.seed = std::stoull(argv[1]);
            asked.actions = std::stoi(argv[2]);
            return asked.actions > 0;
        }
    } catch (const std::exception&) {
    }
    std::fprintf(stderr, "usage: %s SEED ACTIONS\n       %s --until-killed FOLDER PORT SEED\n", argv[0], argv[0]);
    return false;
}

}  // namespace
}  // namespace Vorn

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!Vorn::ReadCommandLine(argc, argv)) return 2;
    ::testing::GTEST_FLAG(filter) =
        Vorn::asked.untilKilled ? "KilledPlayer.PlaysUntilKilled" : "SeededPlayer.PlaysAsLongAsAsked";
    return RUN_ALL_TESTS();
}
