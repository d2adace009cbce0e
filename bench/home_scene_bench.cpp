// The home scene of the largest castle the rules allow, played as the program plays it: the game's own frame and its
// own `GameScreen`, offscreen on Mesa's software rasteriser, against the local server over real sockets. Each figure
// is printed beside its goal.
//
// CPU times are the main thread's, with the render thread's told beside them where it matters: the software
// rasteriser draws on threads of its own. The launches and the reloads are best run alone (--benchmark_filter=Launch,
// =Reloads), on an idle machine.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/dialog_manager.h"
#include "app/loading_scene_controller.h"
#include "app/scene_loader.h"
#include "client/game_app.h"
#include "client/game_screen.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "engine/core/main_thread.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/batch_plan.h"
#include "engine/render/image.h"
#include "engine/render/render_thread.h"
#include "engine/render/renderer.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "goals/view/story_controller.h"
#include "sandbox/server.h"
#include "support/game/largest_castle.h"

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

using Testing::LargestCastle::Game;

std::filesystem::path ContentFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

std::filesystem::path Folder(std::string_view kind) {
    return std::filesystem::temp_directory_path() /
           ("vorn-home-bench-" + std::to_string(::getpid()) + "-" + std::string(kind));
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The largest castle as a new account with that many dwellers, in folders of its own that go with it.
class LargestCastleGame {
public:
    explicit LargestCastleGame(int dwellers) {
        Engine::HoldHeapLimits();  // as main() does
        Testing::LargestCastle::WriteAccount(ContentFolder(), content, dwellers);
        game = std::make_unique<Game>(ContentFolder(), content, data);
    }
    ~LargestCastleGame() {
        game.reset();
        std::filesystem::remove_all(content);
        std::filesystem::remove_all(data);
    }
    Game* operator->() const { return game.get(); }
    Game& operator*() const { return *game; }

private:
    std::filesystem::path content = Folder("content");
    std::filesystem::path data = Folder("data");
    std::unique_ptr<Game> game;
};

/// Brings the game to its castle and plays on for `seconds`: false, with the benchmark told, when the castle did not
/// come up.
bool AtTheCastle(benchmark::State& state, Game& game, double seconds) {
    if (!game.ReachCastle()) {
        state.SkipWithError("the castle did not come up");
        return false;
    }
    game.Settle(seconds);
    return true;
}

// Launch

struct Launch {
    bool ready = false;
    /// From the start to the first frame of the story, and to the first frame in which the castle takes input.
    double story = 0;
    double castle = 0;
    /// From the story's skip to the castle.
    double afterSkip = 0;
    int frames = 0;
};

/// The program as main() starts it, with its own screen and its frames paced as it paces them, up to the first frame
/// in which the castle takes input. A new account's story is skipped at its first drawn frame, as a player may.
Launch LaunchOnce(const std::filesystem::path& content, const std::filesystem::path& dataFolder) {
    Launch launch;
    const auto start = std::chrono::steady_clock::now();
    Engine::HoldHeapLimits();
    const auto since = [](auto from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    Engine::MainThread::BindToThisThread();
    Engine::Files::SetDataFolder(dataFolder);
    {
        const auto firstPictures = LoadingScenePicturesAhead(ContentFolder());
        Engine::Window window(Engine::WindowOptions{.width = 1280, .height = 720, .hidden = true});
        Engine::RealClock clock;
        Engine::World world;
        Engine::FrameLoop loop(world, clock);
        Engine::Input input;
        GameScreen screen(window, world, loop, input, ContentFolder());
        Sandbox::ServerOptions options;
        options.contentDir = content.string();
        options.dataDir = (dataFolder / "sandbox").string();
        options.animationTable = (ContentFolder() / "battle" / "animations.txt").string();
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
        std::chrono::steady_clock::time_point skipped;
        while (!launch.ready && std::chrono::steady_clock::now() < deadline) {
            loop.RunFrame();
            ++launch.frames;
            if (auto* story = StoryController::Find(world);
                story && !story->IsEnding() && !game.Scenes()->IsLoading()) {
                launch.story = since(start);
                skipped = std::chrono::steady_clock::now();
                story->LoadNextScene();
            }
            launch.ready = HomeSceneContainer(world) && !game.Scenes()->IsLoading();
        }
        launch.castle = since(start);
        if (launch.story > 0) launch.afterSkip = since(skipped);
        server.Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
    }
    Engine::Files::SetDataFolder({});
    return launch;
}

/// A launch in a process of its own, started afresh as the program is: nothing of an earlier one stays warm.
Launch LaunchInAProcess(const std::filesystem::path& content, const std::filesystem::path& dataFolder) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        const Launch launch = LaunchOnce(content, dataFolder);
        (void)!::write(pipe[1], &launch, sizeof launch);
        _exit(0);
    }
    ::close(pipe[1]);
    Launch launch;
    if (::read(pipe[0], &launch, sizeof launch) != sizeof launch) launch = {};
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return launch;
}

/// From the process's start to the first drawn castle frame that takes a tap, fades included: a returning player's
/// second start, and a new account's first, whose story is skipped as soon as it shows.
void LaunchToCastle(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool newAccount = state.range(0) == 1;
    const auto content = Folder("launch-content");
    Testing::LargestCastle::WriteAccount(ContentFolder(), content, 60);
    const auto dataFolder = Folder("launch-data");
    std::filesystem::remove_all(dataFolder);
    // The account is made and its story seen by a first start that is not timed.
    if (!newAccount && !LaunchInAProcess(content, dataFolder).ready) state.SkipWithError("the castle did not come up");
    std::vector<double> castle, story, afterSkip;
    for (auto _ : state) {
        if (state.error_occurred()) break;
        if (newAccount) std::filesystem::remove_all(dataFolder);
        const Launch launch = LaunchInAProcess(content, dataFolder);
        if (!launch.ready) {
            state.SkipWithError("the castle did not come up");
            break;
        }
        state.SetIterationTime(launch.castle);
        castle.push_back(launch.castle * 1000.0);
        story.push_back(launch.story * 1000.0);
        afterSkip.push_back(launch.afterSkip * 1000.0);
        state.counters["frames"] = launch.frames;
    }
    if (!castle.empty()) {
        state.counters["median_ms"] = Median(castle);
        state.counters["fastest_ms"] = *std::min_element(castle.begin(), castle.end());
        state.counters["slowest_ms"] = *std::max_element(castle.begin(), castle.end());
    }
    if (newAccount) {
        state.counters["story_ms"] = Median(story);
        state.counters["castle_after_skip_ms"] = Median(afterSkip);
        state.SetLabel("new account; goal: the story within 1500 ms, the castle 1000 ms after the skip");
    } else {
        state.SetLabel("second start; goal: 1000 ms");
    }
    std::filesystem::remove_all(dataFolder);
    std::filesystem::remove_all(content);
}
BENCHMARK(LaunchToCastle)
    ->ArgName("new_account")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Frames

/// One frame of the castle as the game plays it, handed to the driver: the main thread's CPU time, its draw calls and
/// its heap allocations. The frames are paced as the program paces them, so that the rasteriser keeps up.
void CastleFrame(benchmark::State& state) {
    LargestCastleGame game(int(state.range(0)));
    if (!AtTheCastle(state, *game, 5.0)) return;
    std::vector<double> milliseconds;
    std::vector<double> allocations;
    milliseconds.reserve(std::size_t(state.max_iterations));
    allocations.reserve(std::size_t(state.max_iterations));
    Engine::RenderThread::Finish();
    const double renderStart = Engine::RenderThread::CpuSeconds();
    for (auto _ : state) {
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        const long long allocationsBefore = heapAllocations.load();
        const double start = ThreadSeconds();
        game->loop.RunFrame();
        const double seconds = ThreadSeconds() - start;
        allocations.push_back(double(heapAllocations.load() - allocationsBefore));
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000.0);
        std::this_thread::sleep_until(due);
    }
    Engine::RenderThread::Finish();
    // The render thread's time is summed as it goes idle, so it is told as a mean over the frames.
    const double frames = double(std::max<std::size_t>(1, milliseconds.size()));
    state.counters["render_thread_ms"] = (Engine::RenderThread::CpuSeconds() - renderStart) * 1000.0 / frames;
    state.counters["cpu_ms_median"] = Median(milliseconds);
    if (!milliseconds.empty()) {
        std::sort(milliseconds.begin(), milliseconds.end());
        state.counters["cpu_ms_p10"] = milliseconds[milliseconds.size() / 10];
        state.counters["cpu_ms_p90"] = milliseconds[milliseconds.size() * 9 / 10];
    }
    state.counters["allocations"] = Median(allocations);
    state.counters["draw_calls"] = game->screen.LastFrameStats().drawCalls;
    state.counters["quads"] = game->screen.LastFrameStats().quads;
    state.SetLabel("goal: 1.5 ms of CPU, 0 allocations");
}
// A fixed count, since each run of the function starts a game: five seconds of play.
BENCHMARK(CastleFrame)->Arg(60)->Arg(120)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

/// The castle's frames one after another with no pause between them, as fast as the program and the driver together
/// can make them: the frames a second that a player would see on a display that never made them wait.
void CastleFramesUnpaced(benchmark::State& state) {
    LargestCastleGame game(int(state.range(0)));
    if (!AtTheCastle(state, *game, 5.0)) return;
    constexpr int Frames = 300;
    std::vector<double> rates;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < Frames; ++frame) game->loop.RunFrame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds / Frames);
        rates.push_back(Frames / seconds);
    }
    state.counters["frames_per_second_median"] = Median(rates);
    state.SetLabel("the castle drawn as fast as it goes");
}
// Each run is 300 frames; five runs of one game.
BENCHMARK(CastleFramesUnpaced)->Arg(60)->Arg(120)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// The world's share of the castle frame's draw list, alone: the walk of the world for its camera and quads, and the
/// batches of its camera, between frames played as the game plays them. CPU time, without the driver's share.
void CastleDrawList(benchmark::State& state) {
    LargestCastleGame game(int(state.range(0)));
    if (!AtTheCastle(state, *game, 5.0)) return;
    std::vector<Engine::Quad> quads;
    Engine::BatchPlan plan;
    // Each step's CPU time on this thread alone: the process's time also counts the rasteriser still busy with the
    // frame just played.
    std::vector<double> cameraMicros, walkMicros, planMicros;
    for (std::vector<double>* steps : {&cameraMicros, &walkMicros, &planMicros})
        steps->reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        game->PacedFrame();
        state.ResumeTiming();
        quads.clear();
        const double start = ThreadSeconds();
        const Engine::Camera* camera = Engine::FindWorldCamera(game->world);
        const double found = ThreadSeconds();
        Engine::AppendWorldQuads(game->world, quads);
        const double walked = ThreadSeconds();
        // As the renderer builds it for the window: what lies wholly outside the view is left out.
        const glm::ivec2 surface = game->window->DrawableSize();
        if (camera) plan.Build(*camera, quads, float(surface.x) / float(surface.y));
        const double planned = ThreadSeconds();
        cameraMicros.push_back((found - start) * 1e6);
        walkMicros.push_back((walked - found) * 1e6);
        planMicros.push_back((planned - walked) * 1e6);
        benchmark::DoNotOptimize(plan.Batches().data());
    }
    state.counters["quads"] = double(quads.size());
    state.counters["camera_us_median"] = Median(cameraMicros);
    state.counters["walk_us_median"] = Median(walkMicros);
    state.counters["plan_us_median"] = Median(planMicros);
    state.SetLabel("goal: within the frame's 0.3 ms of the game's own");
}
BENCHMARK(CastleDrawList)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Dialogs

/// The first opening of every dialog the game and the home scene bind: making it, showing it and its first frame,
/// drawn. Each counter is one dialog's CPU milliseconds; "slowest" the largest of them.
void FirstOpeningOfEachDialog(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LargestCastleGame game(60);
        if (!AtTheCastle(state, *game, 2.0)) return;
        state.ResumeTiming();
        DialogManager& dialogs = *game->game->Dialogs();
        double slowest = 0;
        for (const std::string& name : dialogs.BoundNames()) {
            const double start = ThreadSeconds();
            if (Dialog* dialog = dialogs.GetDialog(name)) {
                dialogs.ShowDialog(dialog);
                game->loop.RunFrame();
                const double milliseconds = (ThreadSeconds() - start) * 1000.0;
                state.counters[name] = milliseconds;
                slowest = std::max(slowest, milliseconds);
            }
            dialogs.HideAllDialog();
            game->Settle(0.5);
        }
        state.counters["slowest"] = slowest;
    }
    state.SetLabel("goal: every dialog under 16.7 ms");
}
BENCHMARK(FirstOpeningOfEachDialog)->Iterations(1)->Unit(benchmark::kMillisecond);

// Memory

/// The resident memory after each of 100 reloads of a returning player's game, each back at the castle and played on
/// for a second: the first, the median, the largest and the last.
void Reloads(benchmark::State& state) {
    for (auto _ : state) {
        LargestCastleGame game(60);
        if (!AtTheCastle(state, *game, 1.0)) return;
        std::vector<double> resident;
        for (int reload = 0; reload < 100; ++reload) {
            game->game->Reload();
            if (!game->ReachCastle()) {
                state.SkipWithError("the castle did not come back");
                return;
            }
            game->Settle(1.0);
            resident.push_back(ResidentMegabytes());
        }
        state.counters["first_mb"] = resident.front();
        state.counters["median_mb"] = Median(resident);
        state.counters["largest_mb"] = *std::max_element(resident.begin(), resident.end());
        state.counters["last_mb"] = resident.back();
    }
    state.SetLabel("goal: 250 MB at every reload");
}
BENCHMARK(Reloads)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A window with a renderer and nothing drawn: the software rasteriser's own share of the memory above.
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
