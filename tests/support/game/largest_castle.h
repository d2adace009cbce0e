#pragma once
// The largest castle the rules allow, played by the program's own screen: offscreen on Mesa's software rasteriser,
// on a virtual clock, against a local server over real sockets. The account is written as a new account of the
// server's own content, so the client loads it through the same start-up chain as any player's. Header only, so
// that the benchmarks take it as the tests do.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/scene_loader.h"
#include "client/game_app.h"
#include "client/game_screen.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "goals/view/story_controller.h"
#include "records/enums.h"
#include "sandbox/server.h"

namespace Vorn::Testing::LargestCastle {

struct RoomKind {
    RoomType type;
    int count;
    int level;
};

// Every room the highest throne level allows, each at its highest level.
constexpr RoomKind WideRooms[] = {{RoomType::ThroneRoom, 1, 10},
                                  {RoomType::Barracks, 1, 10},
                                  {RoomType::ClanHall, 1, 5},
                                  {RoomType::EquipmentWorkshop, 1, 5},
                                  {RoomType::RuneWorkshop, 1, 5}};
// In the order dwellers are sent to work in them; living rooms last, so that 60 dwellers fall in love with no one.
constexpr RoomKind NarrowRooms[] = {
    {RoomType::GoldProduction, 4, 10},   {RoomType::FoodProduction, 4, 10},       {RoomType::ElixirProduction, 4, 10},
    {RoomType::LumberProduction, 4, 10}, {RoomType::IronProduction, 4, 10},       {RoomType::StrengthTraining, 2, 10},
    {RoomType::AgilityTraining, 2, 10},  {RoomType::IntelligenceTraining, 2, 10}, {RoomType::SpiritTraining, 2, 10},
    {RoomType::VitalityTraining, 2, 10}, {RoomType::GoldStorage, 3, 10},          {RoomType::FoodStorage, 3, 10},
    {RoomType::ElixirStorage, 3, 10},    {RoomType::LumberStorage, 3, 10},        {RoomType::IronStorage, 3, 10},
    {RoomType::LivingRoom, 5, 10}};
constexpr int Floors = 13;
constexpr int StairCount = 22;

struct Room {
    RoomType type;
    int level;
    int x;
    int y;
    int workers;
};

// A shaft of stairs at column 6 on every floor and a second one at column 16 low down; on each floor the wide rooms
// or two narrow ones stand left of the first shaft and narrow ones run right of it, so every room is reachable.
inline std::vector<Room> Rooms() {
    std::vector<Room> rooms;
    for (int y = 0; y < Floors; ++y) rooms.push_back({RoomType::Stair, 1, 6, y, 0});
    for (int y = 0; y < StairCount - Floors; ++y) rooms.push_back({RoomType::Stair, 1, 16, y, 0});
    int floor = 0;
    for (const RoomKind& kind : WideRooms) rooms.push_back({kind.type, kind.level, 0, floor++, 3});
    std::vector<Room> narrow;
    for (const RoomKind& kind : NarrowRooms) {
        const int workers = kind.type == RoomType::LivingRoom ? 4 : 2;
        for (int index = 0; index < kind.count; ++index) narrow.push_back({kind.type, kind.level, 0, 0, workers});
    }
    // Right of the shaft first, three a floor up to the second shaft, then the left blocks that the wide rooms left.
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < Floors; ++y) {
        for (int x : {7, 10, 13}) cells.emplace_back(x, y);
    }
    for (int y = floor; y < Floors; ++y) {
        for (int x : {0, 3}) cells.emplace_back(x, y);
    }
    for (std::size_t index = 0; index < narrow.size(); ++index) {
        narrow[index].x = cells.at(index).first;
        narrow[index].y = cells.at(index).second;
        rooms.push_back(narrow[index]);
    }
    return rooms;
}

/// The server's content of `contentFolder` in `folder`, with the castle as its new account and `dwellers` dwellers at
/// work.
inline void WriteAccount(const std::filesystem::path& contentFolder, const std::filesystem::path& folder,
                         int dwellers) {
    using Json = nlohmann::json;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::filesystem::copy(contentFolder / "sandbox", folder, std::filesystem::copy_options::recursive);
    Json account = Json::parse(std::ifstream(folder / "new_account.json"));
    const Json people = account["unitData"];

    const auto cell = [](int x, int y) { return Json{{"x", x}, {"y", y}, {"z", 0}}; };
    Json rooms = Json::array();
    Json units = Json::array();
    std::int64_t roomId = 1;
    for (const Room& room : Rooms()) {
        rooms.push_back({{"id", roomId},
                         {"type", static_cast<int>(room.type)},
                         {"level", room.level},
                         {"link", 0},
                         {"gridIndex", cell(room.x, room.y)},
                         {"upgrading", 0}});
        for (int worker = 0; worker < room.workers && std::ssize(units) < dwellers; ++worker) {
            // Only men live together, so that no one is born while the figures are taken.
            const Json& model = people[room.type == RoomType::LivingRoom ? 0 : units.size() % 2];
            Json unit = model;
            unit["id"] = units.size() + 1;
            unit["name"] = model["name"].get<std::string>() + " " + std::to_string(units.size() + 1);
            unit["workRoomId"] = roomId;
            unit.erase("outside");
            unit.erase("outsideStartTime");
            units.push_back(unit);
        }
        ++roomId;
    }
    account["roomData"] = rooms;
    account["unitData"] = units;
    account["globalRoomId"] = roomId;
    for (Json& resource : account["resource"]) resource["amount"] = 100000;
    std::ofstream(folder / "new_account.json") << account.dump();
}

/// The program as main() puts it together, with its own `GameScreen`, on a virtual clock and with a local server.
class Game {
public:
    /// `programContent` is the program's content folder; `serverContent` the server's, `dataFolder` the device's,
    /// which holds the server's files too. Both folders stay.
    Game(const std::filesystem::path& programContent, const std::filesystem::path& serverContent,
         const std::filesystem::path& dataFolder, Sandbox::Clock serverClock = {})
        : window(OpenWindow()),
          screen(*window, world, loop, input, programContent),
          mixer(programContent / "sounds"),
          ui{.world = world, .templates = screen.Templates(), .input = input, .mixer = mixer} {
        Engine::MainThread::BindToThisThread();
        std::filesystem::create_directories(dataFolder);
        Engine::Files::SetDataFolder(dataFolder);
        Sandbox::ServerOptions options;
        options.contentDir = serverContent.string();
        options.dataDir = (dataFolder / "sandbox").string();
        options.clock = std::move(serverClock);
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
        game = std::make_unique<GameApp>(GameOptions{.contentFolder = programContent,
                                                     .dataFolder = dataFolder,
                                                     .loginServer = "127.0.0.1:" + std::to_string(server->LoginPort()),
                                                     .tokenPassword = ReadTokenPassword(programContent),
                                                     .receiptKey = ReadReceiptKey(programContent)},
                                         loop, &ui);
        game->Reload();
    }

    ~Game() {
        game.reset();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        Engine::Files::SetDataFolder({});
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Plays until the castle takes input, the intro story of a new account ended as soon as it shows; false when the
    /// start-up failed or hung.
    bool ReachCastle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The clock is virtual, but the sockets answer in real time.
        while (!TakesInput() && std::chrono::steady_clock::now() < deadline) {
            if (auto* story = StoryController::Find(world); story && !story->IsEnding()) story->LoadNextScene();
            PacedFrame();
        }
        return TakesInput();
    }
    bool TakesInput() const { return HomeSceneContainer(world) && !game->Scenes()->IsLoading(); }

    /// Plays on at the program's pace, so that the dwellers are at work, the first frames' loading is behind and the
    /// rasteriser keeps up with the frames: unpaced, the driver queues frame after frame.
    void Settle(double seconds) {
        for (double played = 0; played < seconds; played += 1.0 / 60) PacedFrame();
    }
    void PacedFrame() {
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        loop.RunFrame();
        std::this_thread::sleep_until(due);
    }

    std::unique_ptr<Engine::Window> window;
    Engine::VirtualClock clock;
    Engine::World world;
    Engine::FrameLoop loop{world, clock};
    Engine::Input input;
    GameScreen screen;
    Engine::AudioMixer mixer;
    GameInterface ui;
    std::unique_ptr<Sandbox::Server> server;
    std::unique_ptr<GameApp> game;

private:
    static std::unique_ptr<Engine::Window> OpenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return std::make_unique<Engine::Window>(
            Engine::WindowOptions{.width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false});
    }
};

}  // namespace Vorn::Testing::LargestCastle
