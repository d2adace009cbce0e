// A battle frame as the program plays it: six against six with every effect the battle has (shots of arrows, stones
// and magic, poison, stuns, heals, splashes, criticals and dodges), handed over from the castle of a new account. The
// frame is every update, the battle's own step among them, and the draw list with its batches, without the driver's
// share. Goal: 2 ms of the calling thread's CPU.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "app/scene_loader.h"
#include "battle/battle_constants.h"
#include "battle/battle_state.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_controller.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "castle_game.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "records/unit_data.h"
#include "support/game/armed_dwellers.h"

namespace Vorn {
namespace {

using namespace Bench;

constexpr double GoalMilliseconds = 2.0;

// A bow, a sling and a staff, and the weapons that heal, splash, poison and stun.
constexpr std::int64_t ArmedWith[] = {Testing::Weapons::Bow,          Testing::Weapons::Sling,
                                      Testing::Weapons::HealingStaff, Testing::Weapons::SplashAxe,
                                      Testing::Weapons::PoisonBow,    Testing::Weapons::StunMace};

std::shared_ptr<BattleData> SixAgainstSix(const Units& dwellers) {
    std::vector<std::shared_ptr<UnitData>> left, right;
    for (std::int64_t i = 0; i < 6; ++i) {
        const UnitData& model = *dwellers.at(std::size_t(i) % dwellers.size());
        left.push_back(Testing::ArmedDweller(model, 100 + i, ArmedWith[i]));
        right.push_back(Testing::ArmedDweller(model, 200 + i, ArmedWith[5 - i]));
    }
    return BattleDataProvider::Create(left, right, Testing::BattleNumbers(17), 16777216, nullptr);
}

std::filesystem::path NewAccountContent() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vorn-battle-bench-" + std::to_string(::getpid()) + "-content");
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ContentFolder() / "sandbox", folder, std::filesystem::copy_options::recursive);
    return folder;
}

template <typename T>
T* BattlePart(const Engine::World& world) {
    const Engine::Scene& scene = world.ActiveScene();
    if (scene.Name() != Scenes::BATTLE_SCENE) return nullptr;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (auto* part = scene.Root(i).GetComponentInChildren<T>()) return part;
    }
    return nullptr;
}

BattleViewManager* BattleView(const Engine::World& world) { return BattlePart<BattleViewManager>(world); }

/// The battle's step count, to tell that the timed frames fight.
std::int64_t BattleSteps(const Engine::World& world) {
    const auto* controller = BattlePart<BattleController>(world);
    return controller && controller->State() ? controller->State()->Frame() : 0;
}

/// One frame of the battle in full swing. Each iteration is a frame; the battle is handed over again whenever it
/// is won, so that every timed frame has fighters at work.
void BattleFrame(benchmark::State& state) {
    CastleGame game(NewAccountContent(), CastleGame::NewDataFolder(), true);
    if (!game.ReachCastle()) {
        state.SkipWithError("the castle did not come up");
        return;
    }
    const Units dwellers = game.game->Project().Resolve<UnitManager>().GetAllUnits();
    auto& scenes = game.game->Project().Resolve<SceneLoader>();
    auto& battles = game.game->Project().Resolve<BattleDataProvider>();
    const auto start = [&] {
        battles.Data = SixAgainstSix(dwellers);
        scenes.LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(nullptr));
        for (int frame = 0; frame < 600 && (!BattleView(game.world) || scenes.IsLoading()); ++frame) {
            game.PacedFrame();
        }
        // The fighters walk out and meet before the first timed frame.
        game.Settle(2.0);
    };
    start();
    if (!BattleView(game.world)) {
        state.SkipWithError("the battle did not come up");
        return;
    }
    game.screen.submit = false;
    std::vector<double> frames;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::int64_t before = BattleSteps(game.world);
        const double begin = ThreadSeconds();
        game.loop.RunFrame();
        frames.push_back((ThreadSeconds() - begin) * 1000.0);
        steps += BattleSteps(game.world) - before;
        if (BattleView(game.world)->IsComplete()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["goal_ms"] = GoalMilliseconds;
    state.counters["quads"] = double(game.screen.quads.size());
    state.counters["steps_per_frame"] = double(steps) / double(frames.size());
    fmt::print("battle frame: median {:.3f} ms of CPU, goal at most {:.1f} ms\n", median, GoalMilliseconds);
    battles.Data.reset();
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
}  // namespace Vorn
