#pragma once
/// Battles fought in the sandbox with the simulation that the client replays: a clan raid (the team's dwellers, as
/// they were when they were sent, against a stage's boss and its soldiers) and a fight between two players' squads.
/// They are fought on the server's thread, which holds the served rules and the animation table
/// (Content::ServeOnThisThread).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/battle_constants.h"

namespace Vorn {
class BattleResult;
class UnitData;
}  // namespace Vorn

namespace Vorn::Sandbox {

/// Ten minutes of fighting: a boss that the team has not beaten by then has outlasted it.
inline constexpr std::int32_t RaidFrameLimit = 10 * 60 * 50;

/// Five minutes of fighting: squads of two players that have not beaten each other by then part without a winner.
inline constexpr std::int32_t PlayerFightFrameLimit = 5 * 60 * 50;

/// The maximum of the random numbers that the sandbox's battles draw from: below it a float still tells them apart.
inline constexpr std::int64_t BattleRandomMax = 1 << 24;

/// As many numbers, each from 0 to BattleRandomMax, as a long fight draws before they repeat; the same seed gives the
/// same numbers.
std::vector<std::int64_t> BattleRandomNumbers(std::uint32_t seed);

/// Fights the record's squads with its random numbers until a side has won or `frameLimit` frames have passed, and
/// writes the frames and the health that each fighter kept into the record. Answers the winner, none at the limit.
std::optional<BattleConstants::Team> FightOut(BattleResult& record, std::int32_t frameLimit);

/// The record of the fight: both squads as they fought (side 0 the team, side 1 the boss with its soldiers), the
/// random numbers and their maximum, the winning side, the frames it took and the health that each fighter kept.
/// Dwellers of different castles share ids, so the team's fighters are numbered by their place in the team, from 1.
/// The numbers come from `seed`, so the same team fights the same way. Throws what the battle throws for fighters it
/// cannot set up, such as a kind that the animation table lacks.
std::shared_ptr<BattleResult> FightRaid(const std::vector<std::shared_ptr<UnitData>>& team, const UnitData& boss,
                                        const std::vector<std::shared_ptr<UnitData>>& soldiers, std::uint32_t seed);

/// The health that the fighter of side 1 with this id kept, as the record tells it; 0 when it is not there.
std::int64_t HealthLeft(const BattleResult& record, std::int64_t unitId);

}  // namespace Vorn::Sandbox
