/*
 * Turns unit records into two squads, runs the battle simulation to its end and gathers what
 * happened in one BattleResult. FightRaid puts copies of the squads and the seeded random numbers
 * into the record, then hands it to FightOut, which reads its input from that same record and adds
 * its findings to it. HealthLeft later looks up one fighter of side 1 in the finished record.
 */
#include "sandbox/handlers/raid_battle.h"

#include <random>

#include "battle/battle_state.h"
#include "engine/core/numbers.h"
#include "records/battle_remaining_health.h"
#include "records/battle_result.h"
#include "records/unit_data.h"

namespace Vorn::Sandbox {

namespace {

using Team = BattleConstants::Team;

constexpr std::size_t RandomCount = 1024;

// Encodes and decodes the unit, so the new ids that FightRaid sets never reach the caller's
// records.
std::shared_ptr<UnitData> Copy(const UnitData& unit) {
    auto copy = std::make_shared<UnitData>();
    copy->DecodeAt(unit.EncodeToBytes());
    return copy;
}

std::vector<FighterStat> Fighters(const std::vector<std::shared_ptr<UnitData>>& squad, Team team) {
    std::vector<FighterStat> fighters;
    fighters.reserve(squad.size());
    for (const auto& unit : squad) fighters.emplace_back(*unit, team);
    return fighters;
}

/// What each fighter of a side kept.
std::vector<std::shared_ptr<BattleRemainingHealth>> HealthKept(BattleState& battle,
                                                               const std::vector<FighterStat>& fighters) {
    std::vector<std::shared_ptr<BattleRemainingHealth>> kept;
    for (const FighterStat& fighter : fighters) {
        const FighterEntity* entity = GetEntityWithId(battle.GetContexts().fighter, fighter.battleId());
        auto health = std::make_shared<BattleRemainingHealth>();
        health->set_unitId(fighter.unitId());
        // The entity is found by battleId, but the entry is filed under unitId. A fighter with no
        // entity left gets an entry with 0 health.
        health->set_health(entity ? Engine::TruncateTo32(entity->Get<HealthComponent>().value) : 0);
        kept.push_back(health);
    }
    return kept;
}

}  // namespace

std::vector<std::int64_t> BattleRandomNumbers(std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::int64_t> draw(0, BattleRandomMax);
    std::vector<std::int64_t> numbers(RandomCount);
    for (auto& number : numbers) number = draw(generator);
    return numbers;
}

std::optional<Team> FightOut(BattleResult& record, std::int32_t frameLimit) {
    BattleState battle(record.randomNumbers(), record.randomMax(), Fighters(record.team0(), Team::_0),
                       Fighters(record.team1(), Team::_1));
    battle.Initialize();
    while (!battle.Winner() && battle.Frame() < frameLimit) battle.Step();
    // The winner, frames and health are all read before TearDown ends the battle.
    const auto winner = battle.Winner();
    record.set_frames(battle.Frame());
    record.set_team0RemainingHealth(HealthKept(battle, battle.Team0()));
    record.set_team1RemainingHealth(HealthKept(battle, battle.Team1()));
    battle.TearDown();
    return winner;
}

std::shared_ptr<BattleResult> FightRaid(const std::vector<std::shared_ptr<UnitData>>& team, const UnitData& boss,
                                        const std::vector<std::shared_ptr<UnitData>>& soldiers, std::uint32_t seed) {
    std::vector<std::shared_ptr<UnitData>> side0;
    for (const auto& unit : team) {
        side0.push_back(Copy(*unit));
        // The size is taken after the push, so the first fighter gets id 1.
        side0.back()->set_id(static_cast<std::int64_t>(side0.size()));
    }
    // The boss comes first, and side 1 keeps its own ids, which HealthLeft searches by.
    std::vector<std::shared_ptr<UnitData>> side1{Copy(boss)};
    for (const auto& soldier : soldiers) side1.push_back(Copy(*soldier));

    auto record = std::make_shared<BattleResult>();
    record->set_team0(side0);
    record->set_team1(side1);
    record->set_randomNumbers(BattleRandomNumbers(seed));
    record->set_randomMax(BattleRandomMax);
    // An empty result equals no team, so reaching the frame limit counts as a win for side 1.
    record->set_winner(FightOut(*record, RaidFrameLimit) == Team::_0 ? 0 : 1);
    return record;
}

std::int64_t HealthLeft(const BattleResult& record, std::int64_t unitId) {
    for (const auto& health : record.team1RemainingHealth()) {
        if (health && health->unitId() == unitId) return health->health();
    }
    return 0;
}

}  // namespace Vorn::Sandbox
