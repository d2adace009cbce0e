/*
 * Game events are turned into progress on quest records, and the records decide which chapter is
 * current. Each handler passes a match and a progress rule to Advance, which hands the new value
 * to UpdateChapterQuestData; that method changes the record, tells the server, publishes the
 * change, moves the chapter's own stage record on and recounts. Init seeds the records once the
 * bootstrap is ready, and InitCurrentChapterQuest needs them to fill CurrentChapterQuests. The
 * count of claimable quests covers that list alone, while events advance quests of all chapters.
 */
#include "goals/rules/chapter_quest_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "castle/rules/room_manager.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "goals/rules/chapter_quest_settings.h"
#include "goals/rules/quest_rank.h"
#include "protocol/i_game_service.h"
#include "records/build_room_quest.h"
#include "records/game_data.h"
#include "records/mission_quest.h"
#include "records/quest.h"
#include "records/quest_data.h"
#include "records/room_data.h"
#include "records/training_quest.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"
#include "records/upgrade_room_quest.h"

namespace Vorn {

void ChapterQuestManager::Initialize(Engine::CompositeDisposable& disposables) {
    _bootstrap->WhenReady([this] { Init(); }).AddTo(disposables);
    auto& bus = *_publisher;
    // A new room is handled after the publisher's call, once the room's own handlers have placed it.
    bus.Receive<RoomBuildEvent>()
        .Subscribe([this](const RoomBuildEvent& event) {
            Engine::MainThread::Post([this, alive = std::weak_ptr<bool>(alive), room = event.roomData] {
                // The weak pointer is tested before `this` is touched, because the task may come
                // up after Dispose.
                if (alive.lock() && room) OnRoomBuildComplete(*room);
            });
        })
        .AddTo(disposables);
    bus.Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([this](const RoomUpgradeCompleteEvent& event) {
            if (event.room) OnRoomUpgradeComplete(*event.room);
        })
        .AddTo(disposables);
    // Both upgrade events share one handler. Should the two arrive for the same upgrade, the
    // second finds the record completed and skips it.
    bus.Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([this](const RoomUpgradeDirectlyEvent& event) {
            if (event.room) OnRoomUpgradeComplete(*event.room);
        })
        .AddTo(disposables);
    bus.Receive<UnitTrainingCompleteEvent>()
        .Subscribe([this](const UnitTrainingCompleteEvent& event) { OnUnitTrainingComplete(event.statType); })
        .AddTo(disposables);
    bus.Receive<MissionCompleteEvent>()
        .Subscribe([this](const MissionCompleteEvent& event) { OnMissionComplete(event.missionLevel); })
        .AddTo(disposables);
    bus.Receive<EquipmentCraftClaimEvent>().Subscribe([this](const auto&) { OnEquipComplete(); }).AddTo(disposables);
}

void ChapterQuestManager::Init() {
    const auto& data = _gameData->Data();
    // A player who already has records keeps them; seeding would replace their progress.
    if (data && !data->HasChapterQuestData()) InitChapterQuestDataByClientSettings();
}

void ChapterQuestManager::InitChapterQuestDataByClientSettings() {
    const auto* settings = _settings.Get();
    // Tested before the records are cleared, so absent settings leave the game state as it was.
    if (!settings) {
        Engine::Log::Error("ChapterQuestSettings Invalid !");
        return;
    }
    const auto& data = _gameData->Data();
    if (!data) return;
    auto& records = data->mutable_chapterQuestData();
    // Cleared first so that a repeated call leaves no second record for a quest;
    // GetChapterQuestData returns the first match and would never reach the later one.
    records.clear();
    for (const auto& quest : settings->GetAllQuest()) records.push_back(NewQuestData(settings->Table(), *quest, true));
    _gameService->InitChapterQuestData(records);
}

// A chapter is done when its stage record and its ordinary quests are claimed. Completed is not
// enough: a chapter with four quests claimed and a fifth merely completed stays open.
bool ChapterQuestManager::ChapterDone(const Quest& chapter) const {
    const auto stage = GetChapterQuestData(chapter.id());
    if (!stage || !stage->claimed()) return false;
    return std::all_of(chapter.precedents().begin(), chapter.precedents().end(), [this](std::int64_t id) {
        const auto record = GetChapterQuestData(id);
        // Precedents that are stages belong to the chain of chapters and do not hold this one
        // open, nor do quests without a record, which could never be claimed.
        return !record || _settings->Table().IsStage(id) || record->claimed();
    });
}

void ChapterQuestManager::InitCurrentChapterQuest() {
    CurrentChapterQuests.clear();
    const auto& data = _gameData->Data();
    if (!data || data->chapterQuestData().empty() || !_settings) {
        CurrentChapterIndex = 0;
        chapterQuest = nullptr;
        return;
    }
    const auto& chapters = _settings->ChapterList;
    for (std::size_t index = 0; index < chapters.size(); ++index) {
        // Chapters are tried in list order and the loop stops at the first open one; a chapter
        // whose own record is missing is passed over.
        const auto& chapter = chapters[index];
        // A chapter stays current while any of its rewards waits, also when its stage was claimed first.
        if (!GetChapterQuestData(chapter->id()) || ChapterDone(*chapter)) continue;
        CurrentChapterIndex = static_cast<std::int32_t>(index);
        chapterQuest = chapter;
        for (const auto id : chapter->precedents()) {
            const auto quest = GetChapterQuest(id);
            const auto record = GetChapterQuestData(id);
            // A precedent that is itself a stage is left out, so the list holds the chapter's
            // ordinary quests and, added last, the chapter itself.
            if (!quest || !record || TypeOf(*quest) == QuestType::ChapterStage) continue;
            CurrentChapterQuests.push_back(quest);
            // This may complete the quest and raise the stage's progress, so it comes before the
            // final recount and sort, which then see the new state.
            TryProcessOfflineQuest(id, record);
        }
        CurrentChapterQuests.push_back(chapter);
        break;
    }
    // Needed even if the calls above have recounted, since they did so over a partly filled list
    // that lacked the chapter.
    RecountCompleted();
    SortQuestList();
}

void ChapterQuestManager::Dispose() {
    // Expires the weak pointers held by posted tasks, so a room event still queued does nothing.
    // The pointer is not made again, so rooms built afterwards are not handled either.
    alive.reset();
    InitializableDisposableObject::Dispose();
}

void ChapterQuestManager::Reset() {
    CurrentChapterIndex = 0;
    chapterQuest = nullptr;
    CurrentChapterQuests.clear();
}

std::shared_ptr<Quest> ChapterQuestManager::GetChapterQuest(std::int64_t questId) const {
    return _settings ? _settings->GetQuest(questId) : nullptr;
}

bool ChapterQuestManager::IsChapterQuest(std::int64_t questId) const { return GetChapterQuest(questId) != nullptr; }

std::shared_ptr<QuestData> ChapterQuestManager::GetChapterQuestData(const Quest& quest) const {
    return GetChapterQuestData(quest.id());
}

// The pointer returned is the record in the game state itself, not a copy, so a change made
// through it is seen by every later lookup.
std::shared_ptr<QuestData> ChapterQuestManager::GetChapterQuestData(std::int64_t questId) const {
    const auto& data = _gameData->Data();
    if (!data) return nullptr;
    for (const auto& record : data->chapterQuestData()) {
        if (record && record->questId() == questId) return record;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Quest>> ChapterQuestManager::FindChapterQuest(QuestType type) const {
    std::vector<std::shared_ptr<Quest>> found;
    if (!_settings) return found;
    for (const auto& quest : _settings->GetAllQuest()) {
        if (TypeOf(*quest) == type) found.push_back(quest);
    }
    return found;
}

std::shared_ptr<Quest> ChapterQuestManager::GetChapterByPrecedentQuest(std::int64_t questId) const {
    if (!_settings) return nullptr;
    for (const auto& chapter : _settings->ChapterList) {
        // The first chapter that lists the quest wins, so a quest named by two chapters would
        // advance just the earlier one.
        if (IsChapterPrecedentQuest(chapter.get(), questId)) return chapter;
    }
    return nullptr;
}

bool ChapterQuestManager::IsChapterPrecedentQuest(const Quest* chapter, std::int64_t questId) {
    if (!chapter) return false;
    const auto& precedents = chapter->precedents();
    return std::find(precedents.begin(), precedents.end(), questId) != precedents.end();
}

void ChapterQuestManager::UpdateChapterQuestData(const std::shared_ptr<QuestData>& data, std::int64_t progress) {
    // A completed record is frozen, and an unchanged value sends nothing to the server. A lower
    // value on an open record is accepted, which lets a head count fall.
    if (!data || progress == data->progress() || data->completed()) return;
    data->set_progress(progress);
    // Progress is stored as given, not cut to the limit: a limit of 3 and a count of 5 leave the
    // record completed at 5.
    if (progress >= data->limit()) data->set_completed(true);
    _gameService->UpdateChapterQuestData(*data);
    _publisher->Publish(QuestProgressChangedEvent{data});

    const auto quest = GetChapterQuest(data->questId());
    // The check at the top turns completed records away, so a quest gets here once and adds
    // exactly 1 to its chapter. Stages are excluded because a stage may be listed as a precedent
    // of another chapter, whose progress it must not raise.
    if (data->completed() && quest && TypeOf(*quest) != QuestType::ChapterStage) {
        if (const auto chapter = GetChapterByPrecedentQuest(data->questId())) {
            if (const auto stage = GetChapterQuestData(*chapter)) {
                if (!stage->completed()) {
                    stage->set_progress(stage->progress() + 1);
                    // A stage with limit 3 that stands at 2 completes with this quest, and its
                    // reward can then be claimed like that of any other record.
                    if (stage->progress() >= stage->limit()) stage->set_completed(true);
                    _gameService->UpdateChapterQuestData(*stage);
                }
                _publisher->Publish(QuestProgressChangedEvent{stage});
            }
        }
    }
    RecountCompleted();
}

void ChapterQuestManager::ClaimChapterQuestReward(const std::shared_ptr<QuestData>& data) {
    if (!data || !data->completed() || !data->HasRewards()) return;
    _gameService->ClaimChapterQuestReward(static_cast<std::int32_t>(data->questId()));
    // Marked locally without waiting for an answer, and before the event, so that handlers of the
    // event and the recount below find the record claimed.
    data->set_claimed(true);
    _publisher->Publish(QuestClaimRewardEvent{static_cast<std::int32_t>(data->questId())});
    RecountCompleted();
}

// The chapter's stage is in the list too, so it adds to the count once it is completed and until
// it is claimed.
std::int32_t ChapterQuestManager::GetCurrentChapterCompleteCount() const {
    return static_cast<std::int32_t>(
        std::count_if(CurrentChapterQuests.begin(), CurrentChapterQuests.end(), [this](const auto& quest) {
            const auto record = GetChapterQuestData(*quest);
            return record && record->completed() && !record->claimed();
        }));
}

// A quest without a record makes this false, while an empty list makes it true, as std::all_of
// does.
bool ChapterQuestManager::IsChapterStageQuestAllComplete() const {
    return std::all_of(CurrentChapterQuests.begin(), CurrentChapterQuests.end(), [this](const auto& quest) {
        const auto record = GetChapterQuestData(*quest);
        return record && record->completed() && record->claimed();
    });
}

std::shared_ptr<Quest> ChapterQuestManager::SortQuestList() {
    std::stable_sort(CurrentChapterQuests.begin(), CurrentChapterQuests.end(), [this](const auto& a, const auto& b) {
        const auto rankA = QuestRank(GetChapterQuestData(*a).get());
        const auto rankB = QuestRank(GetChapterQuestData(*b).get());
        // Rank decides first and the id breaks ties: of two quests of equal rank, id 7 comes
        // before id 5.
        return rankA != rankB ? rankA > rankB : a->id() > b->id();
    });
    return CurrentChapterQuests.empty() ? nullptr : CurrentChapterQuests.front();
}

void ChapterQuestManager::TryProcessOfflineQuest(std::int64_t questId, const std::shared_ptr<QuestData>& data) {
    const auto quest = GetChapterQuest(questId);
    // Among ordinary quests only room upgrades can be caught up here, because the room's present
    // level shows what was done without an event.
    if (!quest || !data || data->completed() || TypeOf(*quest) != QuestType::UpgradeRoom) return;
    const auto& payload = quest->upgradeRoomQuest();
    if (!payload) return;
    const auto room = _roomManager->GetRoom(static_cast<RoomType>(payload->roomType()));
    // Goes through the same path as a live event, so the server, the listeners and the chapter's
    // stage follow.
    if (room && room->level() == payload->roomLevel()) UpdateChapterQuestData(data, 1);
}

// `progressOf` returns the new absolute progress, not an amount to add. It is called only for an
// open record whose quest matches, so it may use the payload that `match` has found present.
template <typename Match, typename ProgressOf>
void ChapterQuestManager::Advance(QuestType type, Match match, ProgressOf progressOf) {
    for (const auto& quest : FindChapterQuest(type)) {
        const auto record = GetChapterQuestData(*quest);
        if (!record || record->completed() || !match(*quest)) continue;
        const auto progress = progressOf(*quest, *record);
        // A result of 0 is dropped rather than stored, so a head count that finds nobody leaves
        // the record at its earlier value.
        if (progress > 0) UpdateChapterQuestData(record, progress);
    }
}

void ChapterQuestManager::OnRoomBuildComplete(const RoomData& room) {
    // Progress is set to 1, not raised by 1: a second room of the same type gives 1 again, which
    // UpdateChapterQuestData ignores as unchanged.
    Advance(
        QuestType::BuildRoom,
        [&](const Quest& quest) { return quest.buildRoomQuest() && quest.buildRoomQuest()->roomType() == room.type(); },
        [](const Quest&, const QuestData&) { return std::int64_t{1}; });
}

void ChapterQuestManager::OnRoomUpgradeComplete(const RoomData& room) {
    Advance(
        QuestType::UpgradeRoom,
        [&](const Quest& quest) {
            const auto& payload = quest.upgradeRoomQuest();
            // A higher level counts as well, so a room that arrives at level 4 also advances a
            // quest that asks for level 3.
            return payload && payload->roomType() == room.type() && room.level() >= payload->roomLevel();
        },
        [](const Quest&, const QuestData&) { return std::int64_t{1}; });
}

void ChapterQuestManager::OnUnitTrainingComplete(UnitStat statType) {
    const auto& data = _gameData->Data();
    if (!data) return;
    // Progress is a head count: the dwellers whose base stat has reached the quest's value.
    const auto countAtLeast = [&](std::int64_t value) {
        std::int64_t count = 0;
        for (const auto& unit : data->unitData()) {
            if (!unit) continue;
            for (const auto& stat : unit->baseStat()) {
                // With a quest value of 5, dwellers at 3, 5 and 8 give a count of 2.
                if (stat && stat->type() == static_cast<std::int64_t>(statType) && stat->value() >= value) {
                    ++count;
                    // Leaves the dweller's stat list at the first hit, so one dweller is never
                    // counted twice.
                    break;
                }
            }
        }
        return count;
    };
    // The count is taken anew from all dwellers for each matching quest, since each may ask for
    // another value, and it replaces the stored progress. An event therefore needs to name only
    // the stat, not the dweller.
    Advance(
        QuestType::Training,
        [&](const Quest& quest) {
            return quest.trainingQuest() && quest.trainingQuest()->statType() == static_cast<std::int64_t>(statType);
        },
        [&](const Quest& quest, const QuestData&) { return countAtLeast(quest.trainingQuest()->statValue()); });
}

void ChapterQuestManager::OnMissionComplete(std::int64_t missionLevel) {
    Advance(
        QuestType::Mission,
        [&](const Quest& quest) {
            // The level must be equal: completing mission level 5 does not advance a quest for
            // level 4.
            return quest.missionQuest() && quest.missionQuest()->missionLevel() == missionLevel;
        },
        [](const Quest&, const QuestData&) { return std::int64_t{1}; });
}

void ChapterQuestManager::OnEquipComplete() {
    // The one rule that builds on the stored progress: each claimed craft takes a record from 2 to
    // 3, say. All open quests of this kind move together, each from its own value.
    Advance(
        QuestType::Equip_Make, [](const Quest&) { return true; },
        [](const Quest&, const QuestData& record) { return record.progress() + 1; });
}

// Worked out afresh from the records instead of being stepped up or down, so it must be called
// after a change to a record or to the current list.
void ChapterQuestManager::RecountCompleted() { ChapterQuestCompleteCount.SetValue(GetCurrentChapterCompleteCount()); }

}  // namespace Vorn
