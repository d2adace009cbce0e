#pragma once
/// The daily quests: the server deals the day's list from the template that the daily table gives, the game's
/// events advance it, every change goes to the server one way, and at the server's next reset the list is asked
/// for again. Rewards are credited by the dialog that claims them. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"
#include "goals/rules/quest_table.h"
#include "records/enums.h"

namespace Vorn {

class GameBootstrap;
class GameDataLoader;
class GameTime;
class IGameService;
class Publisher;
class QuestData;

/// The daily table: one quest of each daily kind.
class DailyQuestSettings {
public:
    DailyQuestSettings() = default;
    explicit DailyQuestSettings(QuestTable table) : table(std::move(table)) {}
    static std::shared_ptr<DailyQuestSettings> Read(const std::string& path) {
        return std::make_shared<DailyQuestSettings>(QuestTable::Read(path));
    }
    const QuestTable& Table() const { return table; }
    const std::vector<std::shared_ptr<Quest>>& GetAllQuest() const { return table.All(); }
    std::shared_ptr<Quest> GetQuest(std::int64_t id) const { return table.Find(id); }

private:
    QuestTable table;
};

class DailyQuestManager final : public InitializableDisposableObject, public IGameReset {
public:
    /// Asks the server for the day's list.
    void Init();
    /// The template offered to the server; empty without a table.
    std::vector<std::shared_ptr<QuestData>> GetDailyQuestDataByClientSettings() const;
    void InitCurrentDailyQuestList();
    /// Counts down to the moment of the next reset, then asks again. A moment that has passed, or none, is asked
    /// for again on the next second at the soonest, never at once.
    void InitNextQuestStartTime(std::int64_t leftTime);
    /// Stops the countdown; the lists and times keep their values until the next answer.
    void Reset() override;
    void Dispose() override;

    std::shared_ptr<Quest> GetQuest(std::int64_t questId) const;
    std::shared_ptr<Quest> GetQuest(QuestType type) const;
    std::shared_ptr<QuestData> GetDailyQuestData(std::int64_t questId) const;
    void UpdateDailyQuestData(const std::shared_ptr<QuestData>& data, std::int64_t progress);
    /// Claims a completed record of today's list; a record of an earlier day claims nothing.
    void ClaimDailyQuestReward(const std::shared_ptr<QuestData>& data);
    std::int32_t GetCanGetReardCount() const;
    std::shared_ptr<Quest> SortQuestList();

    void OnLoginSuccess();
    /// A collection of gold counts once, whatever its amount; other resources count for nothing.
    void OnCollectResource(ResourceType resourceType, std::int32_t amount);
    void CollectResourceAction(QuestType type);
    void OnBattlePVP() { CollectResourceAction(QuestType::DailyPVPTimes); }
    void OnMissionComplete() { CollectResourceAction(QuestType::DailyMissionTimes); }
    void OnEquipComplete() { CollectResourceAction(QuestType::DailyCreateEquipmentTimes); }

    std::vector<std::shared_ptr<Quest>> CurrentDailyQuests;
    Engine::ReactiveProperty<std::int32_t> DailyQuestCompleteCount{0};
    std::int64_t QuestLeftTime = 0;
    std::int64_t LeftTime = 0;

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    Engine::CompositeDisposable countdown;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::InjectOptional<DailyQuestSettings> _settings;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<Publisher> _publisher;
};

}  // namespace Vorn
