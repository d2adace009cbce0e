#pragma once
/// One battle: its contexts and its step list, made from two squads and a list of random numbers. The driver runs
/// Initialize once and then, once per fixed step, Execute and Cleanup. Nothing stops by itself: once the winner is
/// known the steps go on with nothing left to fight over.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/battle_random.h"
#include "battle/battle_systems.h"
#include "battle/contexts.h"
#include "battle/fighter_stat.h"

namespace Vorn {

class BattleState {
public:
    /// Throws std::invalid_argument, before anything is built, when two fighters of the battle share a battle id, and
    /// AnimationTableError when the installed animation table lacks an entry that one of the fighters needs.
    BattleState(std::vector<std::int64_t> randomNumbers, std::int64_t randomMax, std::vector<FighterStat> team0Fighters,
                std::vector<FighterStat> team1Fighters);
    // The components point into the state, so it stays where it was made.
    BattleState(const BattleState&) = delete;
    BattleState& operator=(const BattleState&) = delete;

    Contexts& GetContexts() { return *contexts_; }
    BattleSystems& Systems() { return *systems_; }
    BattleRandom& Random() { return random_; }
    const std::vector<FighterStat>& Team0() const { return team0_; }
    const std::vector<FighterStat>& Team1() const { return team1_; }

    void Initialize() { systems_->Initialize(); }
    /// One fixed step: the execute pass, then the clean-up pass.
    void Step() {
        systems_->Execute();
        systems_->Cleanup();
    }
    void TearDown() { systems_->TearDown(); }

    /// The winner once the result is known.
    std::optional<BattleConstants::Team> Winner();
    std::int32_t Frame();

private:
    std::vector<FighterStat> team0_;
    std::vector<FighterStat> team1_;
    BattleRandom random_;
    IncrementalId bulletIds_;
    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<BattleSystems> systems_;
};

}  // namespace Vorn
