// The home scene of the largest castle the rules allow, played as the program plays it: offscreen on Mesa's software
// rasteriser, against the local server over real sockets. The account is written as a new account of the server's
// own content, so the client loads it through the same start-up chain as any player's.
//
// CPU times are the calling thread's: the software rasteriser draws on threads of its own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/dialog_manager.h"
#include "app/scene_loader.h"
#include "castle_game.h"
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
#include "engine/render/batch_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/sprite_library.h"
#include "goals/view/story_controller.h"
#include "records/enums.h"
#include "sandbox/server.h"

// Every heap allocation of the program counts here, so that a frame can say how many it made.
namespace {
std::atomic<long long> heapAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// Kept out of line, so that the compiler never pairs a built-in new with the free() inside.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace Vorn {
namespace {

using namespace Bench;

using Json = nlohmann::json;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The largest castle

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
std::vector<Room> LargestCastle() {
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

Json Cell(int x, int y) { return {{"x", x}, {"y", y}, {"z", 0}}; }

// The server's content with the castle as its new account and `dwellers` dwellers at work, in a folder of its own.
std::filesystem::path WriteAccount(int dwellers) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vorn-home-bench-" + std::to_string(::getpid()) + "-content");
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ContentFolder() / "sandbox", folder, std::filesystem::copy_options::recursive);
    Json account = Json::parse(std::ifstream(folder / "new_account.json"));
    const Json people = account["unitData"];

    Json rooms = Json::array();
    Json units = Json::array();
    std::int64_t roomId = 1;
    for (const Room& room : LargestCastle()) {
        rooms.push_back({{"id", roomId},
                         {"type", static_cast<int>(room.type)},
                         {"level", room.level},
                         {"link", 0},
                         {"gridIndex", Cell(room.x, room.y)},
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
    return folder;
}

/// The largest castle as a new account with that many dwellers, in folders of its own.
class LargestCastleGame : public CastleGame {
public:
    explicit LargestCastleGame(int dwellers) : CastleGame(WriteAccount(dwellers), NewDataFolder(), true) {}
};

// Frames

/// One frame of the castle: every update, and the draw list with its batches, without the driver's share.
void CastleFrame(benchmark::State& state) {
    LargestCastleGame game(int(state.range(0)));
    if (!game.ReachCastle()) {
        state.SkipWithError("the castle did not come up");
        return;
    }
    game.Settle(5.0);
    game.screen.submit = false;
    const long long allocationsBefore = heapAllocations.load();
    for (auto _ : state) game.loop.RunFrame();
    state.counters["allocations"] =
        double(heapAllocations.load() - allocationsBefore) / double(std::max<std::int64_t>(state.iterations(), 1));
    game.screen.submit = true;
    game.screen.renderer.ResetStats();
    game.loop.RunFrame();
    state.counters["quads"] = double(game.screen.quads.size());
    state.counters["draw_calls"] = game.screen.renderer.Stats().drawCalls;
}
// A fixed count, since each run of the function starts a game.
BENCHMARK(CastleFrame)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(3000);

/// The same frame handed to the driver, as the program draws it.
void CastleFrameSubmitted(benchmark::State& state) {
    LargestCastleGame game(int(state.range(0)));
    if (!game.ReachCastle()) {
        state.SkipWithError("the castle did not come up");
        return;
    }
    game.Settle(5.0);
    for (auto _ : state) {
        game.screen.renderer.ResetStats();
        game.loop.RunFrame();
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(14));
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = game.screen.renderer.Stats().drawCalls;
}
BENCHMARK(CastleFrameSubmitted)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(300);

// Launch

struct Launch {
    bool ready = false;
    /// From the start to the first frame that takes input, and the part of it that the scene change's fades took.
    double seconds = 0;
    double fading = 0;
    int frames = 0;
};

/// The program as main() starts it, with its own screen and its frames paced as it paces them, up to the first frame
/// in which the castle takes input.
Launch LaunchOnce(const std::filesystem::path& content, const std::filesystem::path& dataFolder) {
    Launch launch;
    const auto start = std::chrono::steady_clock::now();
    Engine::MainThread::BindToThisThread();
    Engine::Files::SetDataFolder(dataFolder);
    {
        Engine::Window window(Engine::WindowOptions{.width = 1280, .height = 720, .hidden = true});
        Engine::RealClock clock;
        Engine::World world;
        Engine::FrameLoop loop(world, clock);
        Engine::Input input;
        GameScreen screen(window, world, loop, input, ContentFolder());
        Sandbox::ServerOptions options;
        options.contentDir = content.string();
        options.dataDir = (dataFolder / "sandbox").string();
        Sandbox::Server server(options);
        server.Start();
        Engine::AudioMixer mixer(ContentFolder() / "sounds");
        GameInterface ui{.world = world, .templates = screen.Templates(), .input = input, .mixer = mixer};
        GameApp game({.contentFolder = ContentFolder(),
                      .dataFolder = dataFolder,
                      .loginServer = "127.0.0.1:" + std::to_string(server.LoginPort()),
                      .tokenPassword = ReadTokenPassword(ContentFolder()),
                      .receiptKey = ReadReceiptKey(ContentFolder())},
                     loop, &ui);
        game.Reload();
        const auto deadline = start + std::chrono::seconds(30);
        while (!launch.ready && std::chrono::steady_clock::now() < deadline) {
            const auto frameStart = std::chrono::steady_clock::now();
            const SceneTransition* transition = game.Scenes()->Transition();
            const bool fades = transition && (transition->Phase() == "FadeIn" || transition->Phase() == "FadeOut");
            EndStory(world);
            loop.RunFrame();
            ++launch.frames;
            const auto now = std::chrono::steady_clock::now();
            if (fades) launch.fading += std::chrono::duration<double>(now - frameStart).count();
            launch.ready = HomeSceneContainer(world) && !game.Scenes()->IsLoading();
            launch.seconds = std::chrono::duration<double>(now - start).count();
        }
        server.Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
    }
    Engine::Files::SetDataFolder({});
    return launch;
}

/// A returning player's start, from nothing to the first frame in which the castle takes input. The fades of the
/// scene change are left out: they last as long as they are meant to. The account is made and its intro story seen
/// by a first start that is not timed.
void LaunchToCastle(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto content = WriteAccount(60);
    const auto dataFolder =
        std::filesystem::temp_directory_path() / ("vorn-home-bench-" + std::to_string(::getpid()) + "-launch");
    std::filesystem::remove_all(dataFolder);
    if (!LaunchOnce(content, dataFolder).ready) state.SkipWithError("the castle did not come up");
    for (auto _ : state) {
        if (state.error_occurred()) break;
        const Launch launch = LaunchOnce(content, dataFolder);
        if (!launch.ready) {
            state.SkipWithError("the castle did not come up");
            break;
        }
        state.SetIterationTime(launch.seconds - launch.fading);
        state.counters["fades_ms"] = launch.fading * 1000.0;
        state.counters["frames"] = launch.frames;
    }
    std::filesystem::remove_all(dataFolder);
    std::filesystem::remove_all(content);
}
BENCHMARK(LaunchToCastle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Dialogs

/// The first opening of every dialog the game and the home scene bind: making it, showing it and its first frame,
/// drawn. Each counter is one dialog's CPU milliseconds; "slowest" the largest of them.
void FirstOpeningOfEachDialog(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LargestCastleGame game(60);
        if (!game.ReachCastle()) {
            state.SkipWithError("the castle did not come up");
            return;
        }
        game.Settle(2.0);
        state.ResumeTiming();
        DialogManager& dialogs = *game.game->Dialogs();
        double slowest = 0;
        for (const std::string& name : dialogs.BoundNames()) {
            const double start = ThreadSeconds();
            if (Dialog* dialog = dialogs.GetDialog(name)) {
                dialogs.ShowDialog(dialog);
                game.loop.RunFrame();
                const double milliseconds = (ThreadSeconds() - start) * 1000.0;
                state.counters[name] = milliseconds;
                slowest = std::max(slowest, milliseconds);
            }
            dialogs.HideAllDialog();
            game.Settle(0.5);
        }
        state.counters["slowest"] = slowest;
    }
}
BENCHMARK(FirstOpeningOfEachDialog)->Iterations(1)->Unit(benchmark::kMillisecond);

// Memory

/// The resident memory of a returning player's game with the castle on screen after ten seconds of play, and of a
/// window with a renderer and nothing drawn, which is the software rasteriser's own share. The account is made, and
/// its intro story seen, by a first start in a process of its own, so that nothing of it stays in this one's memory.
/// Best run alone, in a fresh process.
void ResidentMemory(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto content = WriteAccount(int(state.range(0)));
    const auto dataFolder = CastleGame::NewDataFolder();
    if (const pid_t child = fork(); child == 0) {
        _exit(LaunchOnce(content, dataFolder).ready ? 0 : 1);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the account could not be made");
    }
    for (auto _ : state) {
        if (state.error_occurred()) break;
        CastleGame game(content, dataFolder);
        if (!game.ReachCastle()) {
            state.SkipWithError("the castle did not come up");
            break;
        }
        state.counters["at_castle_mb"] = ResidentMegabytes();
        game.Settle(10.0);
        state.counters["resident_mb"] = ResidentMegabytes();
        state.counters["atlas_pages"] = game.screen.atlas.PageCount();
        state.counters["atlas_alone"] = game.screen.atlas.AloneCount();
    }
    std::filesystem::remove_all(dataFolder);
    std::filesystem::remove_all(content);
}
BENCHMARK(ResidentMemory)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

void ResidentMemoryOfTheRasteriser(benchmark::State& state) {
    for (auto _ : state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Window window(Engine::WindowOptions{.width = 1280, .height = 720, .hidden = true, .vsync = false});
        Engine::Renderer renderer;
        renderer.Render(Engine::Camera::Interface({1280, 720}), {}, window.DrawableSize());
        window.Present();
        state.counters["resident_mb"] = ResidentMegabytes();
    }
}
BENCHMARK(ResidentMemoryOfTheRasteriser)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vorn
