#pragma once
/// The player's achievements: a start-up step that loads their definitions, the game events that report progress
/// to the server, and the claims of level rewards. The server keeps the progress and answers each call with the
/// entry as it now stands, which replaces the one in the game state; the client counts no levels itself. An answer
/// that refuses, or brings no entry, changes nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "castle/rules/resource_stock.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"
#include "protocol/messages/claim_achievement_reward.h"
#include "records/enums.h"

namespace Vorn {

class AchievementData;
class AchievementEntry;
class AchievementLevelData;
class GameBootstrap;
class GameDataLoader;
class IGameService;
class IRewardHandler;
class Publisher;
class RoomManager;

class AchievementManager final : public InitializableDisposableObject, public IGameLoader {
public:
    Engine::Observable<bool> Load() override;
    /// Forgets the definitions and the count, and drops the answers still awaited.
    void Reset() override;
    void Dispose() override;

    void Init();

    std::shared_ptr<AchievementData> GetAchievement(std::int64_t id) const;
    /// The first of the type with the subtype, or of any subtype when subType is 0 or less.
    std::shared_ptr<AchievementData> GetAchievement(AchievementType type, std::int64_t subType) const;
    std::shared_ptr<AchievementEntry> GetEntry(std::int64_t id) const;
    const AchievementLevelData* GetAchievementLevelData(const AchievementData& achievement, std::int64_t level) const;
    const AchievementLevelData* GetRewardedLevelData(const AchievementEntry& entry) const;
    bool IsAchievementComplete(const AchievementEntry* entry) const;
    bool CanClaimReward(const AchievementEntry* entry) const;
    bool IsRewardClaimed(const AchievementEntry& entry, std::int64_t level) const;

    std::int32_t GetCanClaimRewardsCount() const;
    std::int64_t GetTotalAchievementLevelCount() const;
    std::int64_t GetCompleteAchievementLevelCount() const;
    /// The position of the definition in the current order, 0 when absent.
    std::int32_t GetIndexByAchievementId(std::int64_t id) const;
    /// Claimable first, then those under way, then the complete; the larger id first among equals.
    void SortAchievementData();

    void AddCount(AchievementType type, std::int64_t progress, std::int64_t subType = 0);
    void AddIncrement(AchievementType type, std::int64_t subType = 0);
    void UpdateAchievementData(std::int64_t achievementId, std::int64_t progress, bool increment);
    void ClaimAchievementReward(std::int64_t achievementId, std::int64_t level);
    /// Reports the level of every room that an upgrade achievement follows, for levels reached before it existed.
    void SendRoomBuildProgress();

    /// Sorted by `order` at load; the dialog's sort reorders it.
    std::shared_ptr<std::vector<std::shared_ptr<AchievementData>>> AchievementConfigData;
    Engine::ReactiveProperty<std::int32_t> AchievementCanClaimCount{0};

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    /// Credits an answered claim at the moment it was sent.
    void Credit(std::int64_t achievementId, std::int64_t level,
                const std::shared_ptr<ClaimAchievementReward::response>& answer,
                const std::shared_ptr<ResourceStock::Mark>& sent);
    /// Puts the answered entry in place of the stored one; null when the player has no entry of that id.
    std::shared_ptr<AchievementEntry> Replace(std::int64_t achievementId, std::shared_ptr<AchievementEntry> entry);
    std::int32_t PopulationCount() const;

    Engine::CompositeDisposable requests;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<IRewardHandler> _rewards;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<RoomManager> _roomManager;
};

}  // namespace Vorn
