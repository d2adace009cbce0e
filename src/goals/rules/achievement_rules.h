#pragma once
/// What an achievement entry means against its definition, for the client's counts and the local server's levels.
/// An entry lists, in ascending order, the levels whose rewards wait to be claimed, the level being worked on
/// included; progress counts from the start, not per level.

#include <cstdint>
#include <memory>
#include <vector>

namespace Vorn {

class AchievementData;
class AchievementEntry;
class AchievementLevelData;
class RewardData;

/// The level whose `level` number is the one asked for, or null.
const AchievementLevelData* FindLevel(const AchievementData& definition, std::int64_t level);
/// Every level reached and claimed: the entry exists and nothing waits.
bool IsAchievementComplete(const AchievementEntry* entry);
/// More than one level waits, or one waits and its limit is reached.
bool CanClaimReward(const AchievementEntry* entry, const AchievementData& definition);
/// The level rewards that the home badge counts for this entry.
std::int32_t ClaimableCount(const AchievementEntry* entry, const AchievementData& definition);
/// The level whose rewards the row offers: the first waiting one, else the one worked on. Null when out of range.
const AchievementLevelData* RewardedLevel(const AchievementEntry& entry, const AchievementData& definition);
/// The entry has reached the level and its rewards no longer wait.
bool IsLevelClaimed(const AchievementEntry& entry, std::int64_t level);
/// The number of levels reached, for the overall view.
std::int64_t LevelsReached(const AchievementEntry& entry, const AchievementData& definition);

/// A new player's entry: level 1 under way, its rewards waiting.
std::shared_ptr<AchievementEntry> NewAchievementEntry(const AchievementData& definition);
/// Adds to the progress or raises it to an absolute value, then opens each further level whose predecessor's limit
/// is reached. An absolute value below the progress changes nothing. A complete entry does not move; progress never
/// goes below 0.
void AdvanceAchievement(AchievementEntry& entry, const AchievementData& definition, std::int64_t progress,
                        bool increment);

enum class AchievementClaim { Paid, AlreadyClaimed, NotReached };
/// Takes the level's rewards off the entry when they are due. A level claimed before answers AlreadyClaimed and
/// changes nothing, so a repeated claim pays once; only the first waiting level can be claimed.
AchievementClaim ClaimAchievementLevel(AchievementEntry& entry, const AchievementData& definition, std::int64_t level,
                                       std::vector<std::shared_ptr<RewardData>>& paid);

}  // namespace Vorn
