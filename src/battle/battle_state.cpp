/*
 * Builds a battle in a fixed order: squads and random numbers move into the state, the squads are
 * checked, and then the contexts and the step list are made over them. The checks come first, so a
 * bad squad throws before a context or a system exists. The battle and bullet contexts receive
 * pointers to the state's own members, and the step list works on its squads. The two queries at
 * the end only read what the systems have left in the battle context.
 */
#include "battle/battle_state.h"

#include <set>
#include <stdexcept>

#include "battle/fighter_animation.h"

namespace Vorn {

namespace {

// One set serves both squads, so a repeat inside a squad is caught like one across them: ids 1, 2
// against 2, 3 throw at the second 2.
void CheckBattleIds(const std::vector<FighterStat>& team0, const std::vector<FighterStat>& team1) {
    std::set<std::int64_t> ids;
    for (const auto* team : {&team0, &team1}) {
        for (const FighterStat& fighter : *team) {
            if (!ids.insert(fighter.battleId()).second) {
                throw std::invalid_argument("two fighters share the battle id " + std::to_string(fighter.battleId()) +
                                            " (unit " + std::to_string(fighter.unitId()) + ")");
            }
        }
    }
}

// Asks the table, before the first step, for everything the fighters will ask of it, so that a missing entry shows
// up here rather than in the middle of a fight.
void CheckAnimationTable(const std::vector<FighterStat>& team0, const std::vector<FighterStat>& team1) {
    auto& table = FighterAnimationInfoHolder::Instance();
    for (const auto* team : {&team0, &team1}) {
        for (const FighterStat& fighter : *team) {
            table.GetFighterAnimEvent(fighter.unitType(), "die", "");
            table.GetSkeletonTorsoPosition(fighter.unitType());
            const FighterAnimEventInfo& attack =
                table.GetFighterAnimEvent(fighter.unitType(), fighter.attackAnim(), BattleConstants::EVENT_ATTACK);
            // A ranged attack needs a shoot point for each of its attack frames: with two frames,
            // marks 0 and 1 are asked for.
            if (!fighter.melee()) {
                for (std::size_t i = 0; i < attack.eventFrames.size(); ++i) {
                    table.GetFighterAnimMarkPoint(fighter.unitType(), fighter.attackAnim(),
                                                  BattleConstants::EVENT_ATTACK, static_cast<std::int32_t>(i),
                                                  BattleConstants::SHOOT_POINT);
                }
            }
            for (const FighterAbilityExecutor* ability : fighter.abilities()) {
                // An ability that casts on attack is not asked for a cast event.
                if (!ability->castOnAttack()) {
                    table.GetFighterAnimEvent(fighter.unitType(), ability->skillAnimation(),
                                              BattleConstants::EVENT_CAST);
                }
            }
        }
    }
}

}  // namespace

BattleState::BattleState(std::vector<std::int64_t> randomNumbers, std::int64_t randomMax,
                         std::vector<FighterStat> team0, std::vector<FighterStat> team1)
    : team0_(std::move(team0)), team1_(std::move(team1)), random_(std::move(randomNumbers), randomMax) {
    // Both checks read the members, because the parameters have already been moved from.
    CheckBattleIds(team0_, team1_);
    CheckAnimationTable(team0_, team1_);
    contexts_ = std::make_unique<Contexts>();
    contexts_->battle.SetUnique<BattleRandomComponent>(&random_);
    contexts_->bullet.SetUnique<IncrementalIdComponent>(&bulletIds_);
    // Must come after the contexts it is built on. As the last member declared, the list is also
    // destroyed before the contexts and squads.
    systems_ = std::make_unique<BattleSystems>(*contexts_, team0_, team1_);
}

// Empty until BattleResultSystem has set the unique component.
std::optional<BattleConstants::Team> BattleState::Winner() {
    if (!contexts_->battle.HasUnique<CompleteComponent>()) return std::nullopt;
    return contexts_->battle.Unique<CompleteComponent>().winner;
}

// Gives 0 while no frame component exists, so it may be asked before Initialize.
std::int32_t BattleState::Frame() {
    if (!contexts_->battle.HasUnique<BattleFrameComponent>()) return 0;
    return contexts_->battle.Unique<BattleFrameComponent>().value;
}

}  // namespace Vorn
