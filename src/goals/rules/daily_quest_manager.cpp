/*
 * Runs the daily quests from the server's answer to the next request. Init offers a template; the
 * answer's records go into the shared game data, and from them come the quest list, the sign-in
 * progress and the countdown, whose end calls Init again. Game events reach the records through
 * CollectResourceAction and UpdateDailyQuestData, which sends the change and refreshes the count
 * of claimable quests. Records are looked up by quest id in the game data each time, so that data
 * must be set before the list, the count or the sign-in are worked out.
 */
#include "goals/rules/daily_quest_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "engine/core/log.h"
#include "goals/rules/quest_rank.h"
#include "protocol/i_game_service.h"
#include "records/daily_quest_data.h"
#include "records/game_data.h"
#include "records/quest.h"
#include "records/quest_data.h"

namespace Vorn {

void DailyQuestManager::Initialize(Engine::CompositeDisposable& disposables) {
    // The first request waits for the bootstrap, while the event subscriptions below are made at
    // once. An event whose quest has no record yet changes nothing, because CollectResourceAction
    // looks the record up first.
    _bootstrap->WhenReady([this] { Init(); }).AddTo(disposables);
    auto& bus = *_publisher;
    bus.Receive<ResourceCollectedEvent>()
        .Subscribe([this](const ResourceCollectedEvent& event) { OnCollectResource(event.resourceType, event.amount); })
        .AddTo(disposables);
    bus.Receive<BattlePVPEvent>().Subscribe([this](const auto&) { OnBattlePVP(); }).AddTo(disposables);
    bus.Receive<MissionCompleteEvent>().Subscribe([this](const auto&) { OnMissionComplete(); }).AddTo(disposables);
    bus.Receive<EquipmentCraftClaimEvent>().Subscribe([this](const auto&) { OnEquipComplete(); }).AddTo(disposables);
}

std::vector<std::shared_ptr<QuestData>> DailyQuestManager::GetDailyQuestDataByClientSettings() const {
    std::vector<std::shared_ptr<QuestData>> list;
    const auto* settings = _settings.Get();
    if (!settings) {
        Engine::Log::Error("DailyQuestSettings Invalid !");
        return list;
    }
    for (const auto& quest : settings->GetAllQuest()) list.push_back(NewQuestData(settings->Table(), *quest, false));
    return list;
}

void DailyQuestManager::Init() {
    auto offer = std::make_shared<DailyQuestData>();
    auto quests = GetDailyQuestDataByClientSettings();
    // Without a table the offer carries no list at all.
    if (_settings) offer->set_questDatas(std::move(quests));
    // Not tied to the countdown: a reset does not cancel a request under way.
    _gameService->InitDailyQuestData(offer).Subscribe(
        [this](const std::shared_ptr<InitDailyQuestData::response>& answer) {
            // A refused answer leaves the game data, the list and the countdown as they were.
            if (!answer || answer->result() != static_cast<std::int64_t>(RpcResponse::OK)) {
                Engine::Log::Warning("DailyQuestManager: the day's list was refused");
                return;
            }
            const auto& data = _gameData->Data();
            if (!data) return;
            // The order matters from here on: the list is resolved from these records, the sign-in
            // then updates one of them and counts over that list, and the event goes out last,
            // when listeners can read a finished state.
            data->set_dailyQuestData(answer->dailyQuestData());
            InitCurrentDailyQuestList();
            OnLoginSuccess();
            InitNextQuestStartTime(answer->leftTime());
            _publisher->Publish(DailyQuestInitEvent{});
        });
}

void DailyQuestManager::InitCurrentDailyQuestList() {
    CurrentDailyQuests.clear();
    const auto& data = _gameData->Data();
    const auto& day = data ? data->dailyQuestData() : nullptr;
    if (!day || day->questDatas().empty()) return;
    for (const auto& record : day->questDatas()) {
        if (!record) continue;
        // A record whose quest id the local table does not know stays in the day's data but is
        // neither listed nor counted as claimable.
        if (const auto quest = GetQuest(record->questId())) CurrentDailyQuests.push_back(quest);
    }
    DailyQuestCompleteCount.SetValue(GetCanGetReardCount());
}

// Despite its name, leftTime is a moment on the same clock that Watch reports, not a duration.
// With leftTime 1000 and the clock at 990, LeftTime becomes 10; at 1000 nothing remains and Init
// runs. The previous countdown is cleared first, so two never run side by side.
void DailyQuestManager::InitNextQuestStartTime(std::int64_t leftTime) {
    QuestLeftTime = leftTime;
    countdown.Clear();
    // The clock first repeats its latest second, which may be old; only a second that comes after it may end
    // the countdown, so a reset moment that has already passed asks again a second later, not at once.
    auto first = std::make_shared<bool>(true);
    // Shared with the callback so that the end is acted on once. The subscription lives on until
    // the answer starts a new countdown, and without this flag each second in between would send
    // another request.
    auto ended = std::make_shared<bool>(false);
    _gameTime->Watch()
        .Subscribe([this, first, ended](std::int64_t second) {
            if (*ended) return;
            const bool replayed = *first;
            *first = false;
            const auto remaining = QuestLeftTime - second;
            if (remaining > 0) {
                LeftTime = remaining;
                return;
            }
            if (replayed) return;
            *ended = true;
            Engine::Log::Info(">>>>> DailyQuestLeftTime: {}", QuestLeftTime);
            Init();
        })
        .AddTo(countdown);
}

void DailyQuestManager::OnCollectResource(ResourceType resourceType, std::int32_t) {
    if (resourceType == ResourceType::Gold) CollectResourceAction(QuestType::DailyCollectGold);
}

// Clear, not Dispose: the same container takes the next countdown's subscription when an answer
// arrives.
void DailyQuestManager::Reset() { countdown.Clear(); }

void DailyQuestManager::Dispose() {
    countdown.Dispose();
    InitializableDisposableObject::Dispose();
}

std::shared_ptr<Quest> DailyQuestManager::GetQuest(std::int64_t questId) const {
    return _settings ? _settings->GetQuest(questId) : nullptr;
}

std::shared_ptr<Quest> DailyQuestManager::GetQuest(QuestType type) const {
    return _settings ? _settings->Table().FirstOf(type) : nullptr;
}

std::shared_ptr<QuestData> DailyQuestManager::GetDailyQuestData(std::int64_t questId) const {
    const auto& data = _gameData->Data();
    const auto& day = data ? data->dailyQuestData() : nullptr;
    if (!day) return nullptr;
    for (const auto& record : day->questDatas()) {
        if (record && record->questId() == questId) return record;
    }
    return nullptr;
}

// Sets the progress and, at the limit, the completed mark before anything is sent or published, so
// the server and the listeners see both together. With a limit of 3, going from 2 to 3 completes
// the quest. Unchanged progress and completed records are ignored, so a repeated call sends
// nothing.
void DailyQuestManager::UpdateDailyQuestData(const std::shared_ptr<QuestData>& data, std::int64_t progress) {
    if (!data || progress == data->progress() || data->completed()) return;
    data->set_progress(progress);
    if (progress >= data->limit()) data->set_completed(true);
    _gameService->UpdateDailyQuestData(*data);
    _publisher->Publish(QuestProgressChangedEvent{data});
    DailyQuestCompleteCount.SetValue(GetCanGetReardCount());
}

void DailyQuestManager::ClaimDailyQuestReward(const std::shared_ptr<QuestData>& data) {
    if (!data || !data->completed() || !data->HasRewards()) return;
    const auto questId = data->questId();
    // A record of a day that has ended is not today's, even under the same quest id: claiming it would pay today's.
    if (!GetQuest(questId) || GetDailyQuestData(questId) != data) return;
    _gameService->ClaimDailyQuestReward(static_cast<std::int32_t>(questId));
    // The mark comes before the event and the recount, so listeners see a claimed record and the
    // count below no longer includes it.
    data->set_claimed(true);
    _publisher->Publish(QuestClaimRewardEvent{static_cast<std::int32_t>(questId)});
    DailyQuestCompleteCount.SetValue(GetCanGetReardCount());
}

std::int32_t DailyQuestManager::GetCanGetReardCount() const {
    return static_cast<std::int32_t>(
        std::count_if(CurrentDailyQuests.begin(), CurrentDailyQuests.end(), [this](const auto& quest) {
            const auto record = GetDailyQuestData(quest->id());
            return record && record->completed() && !record->claimed();
        }));
}

// Sorts the shared list in place and returns its head, or null when the list is empty. Ranks run
// from high to low: completed and unclaimed is 4, under way is 2, completed and claimed is -2. The
// sort is stable, so quests of equal rank keep their order from one call to the next.
std::shared_ptr<Quest> DailyQuestManager::SortQuestList() {
    std::stable_sort(CurrentDailyQuests.begin(), CurrentDailyQuests.end(), [this](const auto& a, const auto& b) {
        return QuestRank(GetDailyQuestData(a->id()).get()) > QuestRank(GetDailyQuestData(b->id()).get());
    });
    return CurrentDailyQuests.empty() ? nullptr : CurrentDailyQuests.front();
}

// Progress is set to 1 rather than increased, so a second answer on the same day does not count
// another sign-in.
void DailyQuestManager::OnLoginSuccess() {
    const auto quest = GetQuest(QuestType::DailySignIn);
    if (quest) UpdateDailyQuestData(GetDailyQuestData(quest->id()), 1);
}

// Adds one step to the record of the table's first quest of this kind. Without a table, a quest or
// a record for today it does nothing.
void DailyQuestManager::CollectResourceAction(QuestType type) {
    const auto quest = GetQuest(type);
    const auto record = quest ? GetDailyQuestData(quest->id()) : nullptr;
    if (record && !record->completed()) UpdateDailyQuestData(record, record->progress() + 1);
}

}  // namespace Vorn
