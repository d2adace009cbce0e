/*
 * These functions keep no state of their own: an entry holds the level, the total progress and the
 * waiting rewards, and the definition holds the limits. AdvanceAchievement appends to the back of
 * the waiting list and ClaimAchievementLevel takes from the front, which keeps the list ascending,
 * and the queries rely on that order. FindLevel searches by level number while AtPosition takes a
 * place counted from 0, so the two agree only when a definition lists its levels from 1 without
 * gaps.
 */
#include "goals/rules/achievement_rules.h"

#include <algorithm>

#include "records/achievement_data.h"
#include "records/achievement_entry.h"
#include "records/achievement_level_data.h"
#include "records/achievement_level_reward.h"

namespace Vorn {

namespace {

// A level that the definition lacks counts as not reached, which also lets the loop in
// AdvanceAchievement end.
bool LimitReached(const AchievementEntry& entry, const AchievementData& definition, std::int64_t level) {
    const auto* data = FindLevel(definition, level);
    return data && entry.progress() >= data->limit();
}

std::shared_ptr<AchievementLevelReward> PendingOf(const AchievementLevelData& level) {
    auto pending = std::make_shared<AchievementLevelReward>();
    pending->set_level(level.level());
    pending->set_rewards(level.rewards());
    return pending;
}

const AchievementLevelData* AtPosition(const AchievementData& definition, std::int64_t position) {
    // Checked before the cast, since level 0 gives position -1, which would become a huge index.
    if (position < 0 || position >= static_cast<std::int64_t>(definition.levels().size())) return nullptr;
    return definition.levels()[static_cast<std::size_t>(position)].get();
}

}  // namespace

const AchievementLevelData* FindLevel(const AchievementData& definition, std::int64_t level) {
    for (const auto& data : definition.levels()) {
        if (data && data->level() == level) return data.get();
    }
    return nullptr;
}

bool IsAchievementComplete(const AchievementEntry* entry) { return entry && entry->levelRewards().empty(); }

bool CanClaimReward(const AchievementEntry* entry, const AchievementData& definition) {
    if (!entry) return false;
    const auto& pending = entry->levelRewards();
    // A second level opens only after the first one's limit was reached, so the front is due
    // without a look at the limits.
    if (pending.size() > 1) return true;
    return pending.size() == 1 && pending.front() && LimitReached(*entry, definition, pending.front()->level());
}

std::int32_t ClaimableCount(const AchievementEntry* entry, const AchievementData& definition) {
    if (!entry) return 0;
    const auto waiting = static_cast<std::int32_t>(entry->levelRewards().size());
    // The last waiting level is taken as the one under way and left out: levels 1, 2 and 3 waiting
    // give 2.
    if (waiting > 1) return waiting - 1;
    return CanClaimReward(entry, definition) ? 1 : 0;
}

const AchievementLevelData* RewardedLevel(const AchievementEntry& entry, const AchievementData& definition) {
    const auto& pending = entry.levelRewards();
    if (!pending.empty() && pending.front()) return AtPosition(definition, pending.front()->level() - 1);
    return AtPosition(definition, entry.level() - 1);
}

bool IsLevelClaimed(const AchievementEntry& entry, std::int64_t level) {
    if (entry.level() < level) return false;
    return std::none_of(entry.levelRewards().begin(), entry.levelRewards().end(),
                        [level](const auto& pending) { return pending && pending->level() == level; });
}

std::int64_t LevelsReached(const AchievementEntry& entry, const AchievementData& definition) {
    const auto* current = AtPosition(definition, entry.level() - 1);
    const bool short_ = current && entry.progress() < current->limit();
    // At level 3 with a limit of 30, progress 25 gives 2 and progress 30 gives 3.
    return std::max<std::int64_t>(0, entry.level() - (short_ ? 1 : 0));
}

std::shared_ptr<AchievementEntry> NewAchievementEntry(const AchievementData& definition) {
    auto entry = std::make_shared<AchievementEntry>();
    entry->set_achievementId(definition.id());
    entry->set_level(1);
    entry->set_progress(0);
    entry->mutable_levelRewards();
    if (const auto* first = AtPosition(definition, 0)) entry->mutable_levelRewards().push_back(PendingOf(*first));
    return entry;
}

void AdvanceAchievement(AchievementEntry& entry, const AchievementData& definition, std::int64_t progress,
                        bool increment) {
    if (IsAchievementComplete(&entry)) return;
    // A count of what stands now (a room's level, the population) may fall again; what was reached stays reached.
    const auto reached = increment ? entry.progress() + progress : std::max(entry.progress(), progress);
    entry.set_progress(std::max<std::int64_t>(0, reached));
    // One report can open several levels: with limits 10, 20 and 30, progress going from 0 to 25
    // opens levels 2 and 3 and stops there, as 25 is below 30. At the last level no next one is
    // found, so the entry stays on it.
    while (LimitReached(entry, definition, entry.level())) {
        const auto* next = FindLevel(definition, entry.level() + 1);
        if (!next) break;
        entry.set_level(next->level());
        entry.mutable_levelRewards().push_back(PendingOf(*next));
    }
}

AchievementClaim ClaimAchievementLevel(AchievementEntry& entry, const AchievementData& definition, std::int64_t level,
                                       std::vector<std::shared_ptr<RewardData>>& paid) {
    if (IsLevelClaimed(entry, level)) return AchievementClaim::AlreadyClaimed;
    auto& pending = entry.mutable_levelRewards();
    if (pending.empty() || !pending.front() || pending.front()->level() != level) return AchievementClaim::NotReached;
    // A level below the entry's own had its limit reached when the next one opened, so it stays
    // due even if a negative increment has lowered the progress since.
    const bool due = level < entry.level() || LimitReached(entry, definition, level);
    if (!due) return AchievementClaim::NotReached;
    // Copied out before the erase, which may free the record that holds the rewards; on the other
    // outcomes `paid` is left as it was.
    paid = pending.front()->rewards();
    pending.erase(pending.begin());
    return AchievementClaim::Paid;
}

}  // namespace Vorn
