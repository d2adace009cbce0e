// What one battle step costs, for squads of growing size. The fighters are ordinary ones of every kind: melee and
// ranged, with abilities, dodges and critical hits, on the shipped animation table.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "battle/battle_state.h"
#include "battle/fighter_animation.h"

namespace Vorn {
namespace {

// Searches the working directory and then each parent for the table, so a start from a build
// folder inside the project finds it too.
std::string TablePath() {
    for (auto folder = std::filesystem::current_path();; folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "content/battle/animations.txt")) {
            return (folder / "content/battle/animations.txt").string();
        }
        // The root is its own parent, which ends the search; the relative path is then returned
        // although nothing was found there.
        if (folder == folder.parent_path()) return "content/battle/animations.txt";
    }
}

void InstallTable() {
    // Read once and kept, because the library may call a benchmark function several times, for
    // each size and while it settles the iteration count.
    static const auto table = UnitAnimInfoSettings::Load(TablePath()).unitAnimInfos;
    FighterAnimationInfoHolder::Instance().SetImpl(std::make_shared<BattleFighterAnimInfoProvider>(table));
}

const std::vector<AbilityDefinition>& Rules() {
    static const std::vector<AbilityDefinition> rules{
        {1, 2.0, {}, {}}, {2, 3.0, {}, 100}, {4, 1.5, {}, {}}, {5, 2.5, {}, {}}, {6, 5.0, {}, {}}};
    return rules;
}

// Everything about a fighter follows from its id by remainders, so the same id gives the same
// sheet in every run while neighbours differ in kind, health and attack.
FighterSheet Sheet(std::int64_t unitId) {
    static const char* const attacks[] = {"attack_t0", "attack_t", "attack_r", "attack_m", "attack_t_boss"};
    FighterSheet sheet;
    sheet.unitId = unitId;
    sheet.unitType = 1 + unitId % 10;
    // Ids divisible by three shoot from a range of 6; the others fight hand to hand at 1.8.
    sheet.melee = unitId % 3 != 0;
    sheet.range = sheet.melee ? 1.8f : 6.0f;
    sheet.bulletType = sheet.melee ? 0 : 1;
    sheet.attackAnim = attacks[unitId % 5];
    sheet.maxHp = 600 + static_cast<std::int32_t>(unitId % 7) * 40;
    sheet.physicalMin = 15;
    sheet.physicalMax = 25 + unitId % 9;
    sheet.magicDamage = 4;
    sheet.physicalArmor = 100;
    sheet.attackDuration = 0.9f;
    sheet.critical = 1200;
    sheet.evasion = 1500;
    sheet.hitrate = 500;
    AbilityParameter ability;
    // Rules() has no entry for type 3, so that result becomes 4: id 2 gives 3 and so 4, id 3 gives
    // 4 as well, and id 7 gives 2.
    ability.type = 1 + unitId % 6 == 3 ? 4 : 1 + unitId % 6;
    ability.restoreHealth = 30;
    ability.healing = 40;
    ability.splashDamage = {{0.4, 2.0}};
    ability.poison = {{5, 3.0}};
    ability.stunDuration = 1.0;
    sheet.abilities = {ability};
    return sheet;
}

// Ids run on from the first one, so squads starting at 1 and 1000 share none, even at 48 fighters.
std::vector<FighterStat> Squad(std::int64_t size, std::int64_t first, BattleConstants::Team team) {
    std::vector<FighterStat> squad;
    for (std::int64_t i = 0; i < size; ++i) squad.emplace_back(Sheet(first + i), team, Rules());
    return squad;
}

// A fixed seed makes every battle draw the same numbers. The unsigned product wraps at 32 bits and
// the shift leaves 24, so each value is below the 1 << 24 handed to BattleState; the first is
// 6171493.
std::vector<std::int64_t> Numbers() {
    std::vector<std::int64_t> numbers;
    std::uint32_t x = 17;
    for (int i = 0; i < 512; ++i) numbers.push_back((x = x * 1103515245u + 12345u) >> 8);
    return numbers;
}

// Whole battles, timed from the step in which the fighters take their first targets to the result; the figure is the
// time of one step.
void StepOfASquadAgainstASquad(benchmark::State& state) {
    InstallTable();
    const std::int64_t size = state.range(0);
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BattleState battle(Numbers(), 1 << 24, Squad(size, 1, BattleConstants::Team::_0),
                           Squad(size, 1000, BattleConstants::Team::_1));
        battle.Initialize();
        while (battle.Frame() < 50) battle.Step();
        state.ResumeTiming();
        while (!battle.Winner() && battle.Frame() < 20000) battle.Step();
        // The first 50 steps were played with the timer paused, so they are taken off the count.
        steps += battle.Frame() - 50;
    }
    // An inverted rate is time divided by steps: 2 s over 40,000 steps shows as 50 microseconds.
    state.counters["step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepOfASquadAgainstASquad)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vorn
