/*
 * Derives mission progress and clan membership from fields that may be absent.
 */
#include "records/game_data.h"

namespace Vorn {

std::int32_t GameData::EnabledMissionLevel() const {
    if (!HasCompletedMission()) return 0;
    // Winning level 7 opens 8; the unsigned sum keeps the largest level from overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(completedMission()) + 1);
}

void GameData::CompleteMission(std::int64_t level) {
    if (!HasCompletedMission() || completedMission() < level) set_completedMission(level);
}

bool GameData::IsInClan() const { return HasClanId() && !clanId().empty(); }

}  // namespace Vorn
