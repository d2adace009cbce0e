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
#include "records/enums.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_entry.h"
#include "records/healing_ability.h"
#include "records/poison_ability.h"
#include "records/splash_damage_ability.h"
#include "records/stun_ability.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn {
namespace {

using namespace Bench;

constexpr double GoalMilliseconds = 2.0;

// The sandbox's weapons: a bow, a sling and a staff, and those that heal, splash, poison and stun.
constexpr std::int64_t Weapons[] = {1002, 1003, 1006, 1008, 1009, 1010};

/// The ability the sandbox's weapon carries, as the server copies it into a dweller's worn item.
std::shared_ptr<EquipmentAbilityParameter> AbilityOf(std::int64_t weapon) {
    auto ability = std::make_shared<EquipmentAbilityParameter>();
    switch (weapon) {
        case 1006: {
            ability->set_type(2);
            auto healing = std::make_shared<HealingAbility>();
            healing->set_health(80);
            ability->set_healing(healing);
            return ability;
        }
        case 1008: {
            ability->set_type(4);
            auto splash = std::make_shared<SplashDamageAbility>();
            splash->set_percentage(0.23);
            splash->set_range(2.0);
            ability->set_splashDamage(splash);
            return ability;
        }
        case 1009: {
            ability->set_type(5);
            auto poison = std::make_shared<PoisonAbility>();
            poison->set_damage(20);
            poison->set_duration(3.0);
            ability->set_poison(poison);
            return ability;
        }
        case 1010: {
            ability->set_type(6);
            auto stun = std::make_shared<StunAbility>();
            stun->set_duration(0.9);
            ability->set_stun(stun);
            return ability;
        }
        default: return nullptr;
    }
}

std::shared_ptr<UnitData> Fighter(const Units& dwellers, std::int64_t id, std::int64_t weapon) {
    auto fighter = std::make_shared<UnitData>();
    fighter->DecodeAt(dwellers.at(std::size_t(id) % dwellers.size())->EncodeToBytes());
    fighter->set_id(id);
    auto equipment = std::make_shared<EquipmentEntry>();
    equipment->set_equipmentId(weapon);
    if (auto ability = AbilityOf(weapon)) equipment->set_abilityParameters({ability});
    auto slot = std::make_shared<UnitEquipmentSlot>();
    slot->set_type(static_cast<std::int64_t>(EquipmentType::WeaponEquipment));
    slot->set_equipment(equipment);
    fighter->set_slots({slot});
    return fighter;
}

std::shared_ptr<BattleData> SixAgainstSix(const Units& dwellers) {
    std::vector<std::shared_ptr<UnitData>> left, right;
    for (std::int64_t i = 0; i < 6; ++i) {
        left.push_back(Fighter(dwellers, 100 + i, Weapons[i]));
        right.push_back(Fighter(dwellers, 200 + i, Weapons[5 - i]));
    }
    std::vector<std::int64_t> numbers;
    std::uint32_t x = 17;
    for (int i = 0; i < 512; ++i) {
        x = x * 1103515245u + 12345u;
        numbers.push_back((x >> 4) % 16777216);
    }
    return BattleDataProvider::Create(left, right, std::move(numbers), 16777216, nullptr);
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
    const auto start = [&] {
        BattleDataProvider::Data = SixAgainstSix(dwellers);
        scenes.LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(nullptr));
        for (int frame = 0; frame < 600 && (!BattleView(game.world) || SceneLoader::IsLoading()); ++frame) {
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
    BattleDataProvider::Data.reset();
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
}  // namespace Vorn
