#pragma once
// A fight played by the client's simulation from its squads and random numbers alone, as the battle scene and a
// replay play it, to hold beside what the sandbox found when it fought the same set-up; and the animation table
// that the simulation needs on the test's thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "battle/battle_state.h"
#include "battle/dweller_battle_values.h"
#include "battle/fighter_animation.h"
#include "records/unit_data.h"

namespace Vorn::Testing {

struct FightEnd {
    /// None when no side had won by the frame limit.
    std::optional<BattleConstants::Team> winner;
    std::int32_t frames = 0;
};

inline FightEnd PlayFight(const std::vector<std::shared_ptr<UnitData>>& team0,
                          const std::vector<std::shared_ptr<UnitData>>& team1,
                          const std::vector<std::int64_t>& randomNumbers, std::int64_t randomMax,
                          std::int32_t frameLimit) {
    const auto fighters = [](const std::vector<std::shared_ptr<UnitData>>& squad, BattleConstants::Team team) {
        std::vector<FighterStat> stats;
        for (const auto& unit : squad) stats.emplace_back(*unit, team);
        return stats;
    };
    BattleState battle(randomNumbers, randomMax, fighters(team0, BattleConstants::Team::_0),
                       fighters(team1, BattleConstants::Team::_1));
    battle.Initialize();
    while (!battle.Winner() && battle.Frame() < frameLimit) battle.Step();
    FightEnd end{battle.Winner(), battle.Frame()};
    battle.TearDown();
    return end;
}

/// The game's table (battle/animations.txt of the content) for the fights on this thread; null takes it away.
inline void InstallAnimationTable(const std::filesystem::path& table) {
    FighterAnimationInfoHolder::Instance().SetImpl(table.empty()
                                                       ? nullptr
                                                       : std::make_shared<BattleFighterAnimInfoProvider>(
                                                             UnitAnimInfoSettings::Load(table.string()).unitAnimInfos));
}

}  // namespace Vorn::Testing
