#pragma once
/// The chapter quests: seeds the player's records on the first start, advances them from the game's events, tells
/// the server of every change, and chooses the chapter that the quest dialog shows. Rewards are credited by the
/// dialog that claims them. The server's records are kept in the game state and changed in place. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"
#include "records/enums.h"

namespace Vorn {

class ChapterQuestSettings;
class GameBootstrap;
class GameDataLoader;
class IGameService;
class Publisher;
class Quest;
class QuestData;
class RoomData;
class RoomManager;

class ChapterQuestManager final : public InitializableDisposableObject, public IGameReset {
public:
    /// Seeds the records when the game state has none.
    void Init();
    void InitChapterQuestDataByClientSettings();
    /// The first chapter that still holds an unclaimed record becomes current, with its quests.
    void InitCurrentChapterQuest();
    void Reset() override;
    void Dispose() override;

    std::shared_ptr<Quest> GetChapterQuest(std::int64_t questId) const;
    bool IsChapterQuest(std::int64_t questId) const;
    std::shared_ptr<QuestData> GetChapterQuestData(const Quest& quest) const;
    std::shared_ptr<QuestData> GetChapterQuestData(std::int64_t questId) const;
    /// Every quest of the kind in table order; empty when none.
    std::vector<std::shared_ptr<Quest>> FindChapterQuest(QuestType type) const;
    std::shared_ptr<Quest> GetChapterByPrecedentQuest(std::int64_t questId) const;
    static bool IsChapterPrecedentQuest(const Quest* chapter, std::int64_t questId);

    /// Sets a record's progress and completes it at its limit; a completed quest advances its chapter.
    void UpdateChapterQuestData(const std::shared_ptr<QuestData>& data, std::int64_t progress);
    void ClaimChapterQuestReward(const std::shared_ptr<QuestData>& data);
    std::int32_t GetCurrentChapterCompleteCount() const;
    bool IsChapterStageQuestAllComplete() const;
    /// Completed and unclaimed first, then those under way, then the claimed; the larger id first among equals.
    std::shared_ptr<Quest> SortQuestList();
    void TryProcessOfflineQuest(std::int64_t questId, const std::shared_ptr<QuestData>& data);

    void OnRoomBuildComplete(const RoomData& room);
    void OnRoomUpgradeComplete(const RoomData& room);
    void OnUnitTrainingComplete(UnitStat statType);
    void OnMissionComplete(std::int64_t missionLevel);
    void OnEquipComplete();

    std::int32_t CurrentChapterIndex = 0;
    std::shared_ptr<Quest> chapterQuest;
    std::vector<std::shared_ptr<Quest>> CurrentChapterQuests;
    Engine::ReactiveProperty<std::int32_t> ChapterQuestCompleteCount{0};

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    /// Each open record of a quest of the kind that matches gets the progress the rule gives.
    template <typename Match, typename ProgressOf>
    void Advance(QuestType type, Match match, ProgressOf progressOf);
    bool ChapterDone(const Quest& chapter) const;
    void RecountCompleted();

    /// Work posted for a later moment runs only while this lives.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<RoomManager> _roomManager;
    Engine::InjectOptional<ChapterQuestSettings> _settings;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
};

}  // namespace Vorn
