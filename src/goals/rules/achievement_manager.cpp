/*
 * Keeps the achievement definitions, turns game events into progress calls to the server, and
 * claims level rewards. Load fills the definition list, Initialize subscribes to the events, and
 * each event looks up a definition and sends its progress; until the list is loaded such events
 * are dropped. The player's entries live in the game data and are replaced here only by entries
 * from accepted answers, after which the claimable count is worked out again and an event is
 * published. Open calls are held in requests, so that Reset and Dispose can drop them.
 */
#include "goals/rules/achievement_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "castle/rules/room_manager.h"
#include "engine/core/log.h"
#include "goals/rules/achievement_rules.h"
#include "goals/rules/reward_handler.h"
#include "protocol/i_game_service.h"
#include "records/achievement_data.h"
#include "records/achievement_entry.h"
#include "records/achievement_level_data.h"
#include "records/achievement_level_reward.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

// An OK result without an entry counts as a refusal, so callers may use the entry without a
// further null check.
bool Accepted(std::int64_t result, const std::shared_ptr<AchievementEntry>& entry) {
    return result == static_cast<std::int64_t>(RpcResponse::OK) && entry != nullptr;
}

}  // namespace

// The request is sent on subscription, not when Load is called. A null answer still completes with
// true and leaves an empty list, whereas an error is passed on and leaves the previous list in
// place.
Engine::Observable<bool> AchievementManager::Load() {
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        return _gameService->GetAchievementConfigData().Subscribe(
            [this, observer](const std::shared_ptr<GetAchievementConfigData::response>& answer) {
                AchievementConfigData = std::make_shared<std::vector<std::shared_ptr<AchievementData>>>();
                if (answer) {
                    for (const auto& definition : answer->configData()) {
                        // Null definitions are dropped here, which is why the other loops over the
                        // list use its elements without a check.
                        if (definition) AchievementConfigData->push_back(definition);
                    }
                }
                // Stable, so definitions with an equal order keep the sequence in which the server
                // sent them.
                std::stable_sort(AchievementConfigData->begin(), AchievementConfigData->end(),
                                 [](const auto& a, const auto& b) { return a->order() < b->order(); });
                Engine::Log::Info("AchievementManager: {} achievements", AchievementConfigData->size());
                observer.OnNext(true);
                observer.OnCompleted();
            },
            [observer](std::exception_ptr error) { observer.OnError(error); });
    });
}

void AchievementManager::Reset() {
    // Dropped before the count is set, so an observer of the count that asks again already gets 0.
    AchievementConfigData = nullptr;
    AchievementCanClaimCount.SetValue(0);
    // Clear drops the open calls but keeps the container usable for later ones, while Dispose ends
    // it for good. An answer still under way must not write into the state that follows the reset.
    requests.Clear();
}

void AchievementManager::Dispose() {
    requests.Dispose();
    InitializableDisposableObject::Dispose();
}

// Events that stand for one more deed go through AddIncrement; those that carry a reached value,
// such as a room level or a head count, go through AddCount. The subscriptions belong to the given
// disposables, not to requests, so Reset does not end them.
void AchievementManager::Initialize(Engine::CompositeDisposable& disposables) {
    _bootstrap->WhenReady([this] { Init(); }).AddTo(disposables);

    auto& bus = *_publisher;
    bus.Receive<BattlePVPEvent>()
        .Subscribe([this](const auto&) { AddIncrement(AchievementType::WinPVP); })
        .AddTo(disposables);
    bus.Receive<UnitGrownUpEvent>()
        .Subscribe([this](const auto&) { AddIncrement(AchievementType::GrownUpChild); })
        .AddTo(disposables);
    bus.Receive<UnitTrainingCompleteEvent>()
        .Subscribe([this](const UnitTrainingCompleteEvent& event) {
            // The stat type serves as the subtype, so each trained stat can have an achievement of
            // its own.
            AddCount(AchievementType::Training, event.statValue, static_cast<std::int64_t>(event.statType));
        })
        .AddTo(disposables);
    bus.Receive<MissionCompleteEvent>()
        .Subscribe([this](const auto&) { AddIncrement(AchievementType::WinPVE); })
        .AddTo(disposables);
    // Shared by both room events, which differ only in how the upgrade came about; an event
    // without a room sends nothing.
    const auto roomLevel = [this](const std::shared_ptr<RoomData>& room) {
        if (room) AddCount(AchievementType::UpgradeRoom, room->level(), room->type());
    };
    bus.Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([roomLevel](const RoomUpgradeCompleteEvent& event) { roomLevel(event.room); })
        .AddTo(disposables);
    bus.Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([roomLevel](const RoomUpgradeDirectlyEvent& event) { roomLevel(event.room); })
        .AddTo(disposables);
    bus.Receive<EquipmentCraftClaimEvent>()
        .Subscribe([this](const auto&) { AddIncrement(AchievementType::MakeEquip); })
        .AddTo(disposables);
    bus.Receive<DisassembleEquipEvent>()
        .Subscribe([this](const auto&) { AddIncrement(AchievementType::DisassembleEquip); })
        .AddTo(disposables);
    // This event and the birth event below both send a fresh head count instead of adding one, so
    // a birth that raises both reports the same total twice and is not counted double.
    bus.Receive<PopulationNumberChangedEvent>()
        .Subscribe([this](const auto&) { AddCount(AchievementType::PeopleCount, PopulationCount()); })
        .AddTo(disposables);
    bus.Receive<UnitBirthEvent>()
        .Subscribe([this](const auto&) { AddCount(AchievementType::PeopleCount, PopulationCount()); })
        .AddTo(disposables);
    bus.Receive<UnitStarUpgradeEvent>()
        .Subscribe([this](const UnitStarUpgradeEvent& event) {
            // Only the step to exactly five stars counts: a rise to 4 sends nothing, and neither
            // would a value above 5.
            if (event.starNum == 5) AddIncrement(AchievementType::PeopleFiveStar);
        })
        .AddTo(disposables);
    bus.Receive<OpenChestEvent>()
        .Subscribe([this](const auto&) { AddIncrement(AchievementType::OpenBox); })
        .AddTo(disposables);
}

// Needs the definitions: while the list is null the count comes out as 0.
void AchievementManager::Init() { AchievementCanClaimCount.SetValue(GetCanClaimRewardsCount()); }

std::shared_ptr<AchievementData> AchievementManager::GetAchievement(std::int64_t id) const {
    if (!AchievementConfigData) return nullptr;
    for (const auto& definition : *AchievementConfigData) {
        if (definition->id() == id) return definition;
    }
    return nullptr;
}

std::shared_ptr<AchievementData> AchievementManager::GetAchievement(AchievementType type, std::int64_t subType) const {
    if (!AchievementConfigData) return nullptr;
    for (const auto& definition : *AchievementConfigData) {
        if (definition->type() != static_cast<std::int64_t>(type)) continue;
        // A subtype of 0 or less accepts any definition of the type and takes the first in the
        // list's present order, which SortAchievementData may have changed. A subtype of 3 accepts
        // only a definition with subtype 3.
        if (subType <= 0 || definition->subtype() == subType) return definition;
    }
    return nullptr;
}

// Gives null both before the game data exists and for an achievement without an entry, so callers
// have to handle null in either case.
std::shared_ptr<AchievementEntry> AchievementManager::GetEntry(std::int64_t id) const {
    const auto& data = _gameData->Data();
    if (!data) return nullptr;
    for (const auto& entry : data->achievementData()) {
        if (entry && entry->achievementId() == id) return entry;
    }
    return nullptr;
}

const AchievementLevelData* AchievementManager::GetAchievementLevelData(const AchievementData& achievement,
                                                                        std::int64_t level) const {
    return FindLevel(achievement, level);
}

const AchievementLevelData* AchievementManager::GetRewardedLevelData(const AchievementEntry& entry) const {
    const auto definition = GetAchievement(entry.achievementId());
    return definition ? RewardedLevel(entry, *definition) : nullptr;
}

bool AchievementManager::IsAchievementComplete(const AchievementEntry* entry) const {
    // The namespace is needed because the member of the same name hides the free function; without
    // it this would call itself forever.
    return Vorn::IsAchievementComplete(entry);
}

bool AchievementManager::CanClaimReward(const AchievementEntry* entry) const {
    // Without an entry there is no id to look up, so the definition stays null and the answer is
    // false.
    const auto definition = entry ? GetAchievement(entry->achievementId()) : nullptr;
    return definition && Vorn::CanClaimReward(entry, *definition);
}

bool AchievementManager::IsRewardClaimed(const AchievementEntry& entry, std::int64_t level) const {
    return IsLevelClaimed(entry, level);
}

std::int32_t AchievementManager::GetCanClaimRewardsCount() const {
    if (!AchievementConfigData) return 0;
    std::int32_t count = 0;
    for (const auto& definition : *AchievementConfigData) {
        // Adds up claimable levels, not achievements, so one achievement can add more than 1. The
        // entry pointer passed on is null for an achievement without an entry.
        count += ClaimableCount(GetEntry(definition->id()).get(), *definition);
    }
    return count;
}

std::int64_t AchievementManager::GetTotalAchievementLevelCount() const {
    if (!AchievementConfigData) return 0;
    std::int64_t total = 0;
    for (const auto& definition : *AchievementConfigData)
        total += static_cast<std::int64_t>(definition->levels().size());
    return total;
}

std::int64_t AchievementManager::GetCompleteAchievementLevelCount() const {
    if (!AchievementConfigData) return 0;
    std::int64_t reached = 0;
    for (const auto& definition : *AchievementConfigData) {
        // An achievement without an entry adds nothing here, yet its levels are in
        // GetTotalAchievementLevelCount: one with 5 levels raises the total by 5 and this count by
        // 0.
        if (const auto entry = GetEntry(definition->id())) reached += LevelsReached(*entry, *definition);
    }
    return reached;
}

// The index follows the list's present order, so it goes stale after a sort. An unknown id gives
// 0, the same as the first achievement.
std::int32_t AchievementManager::GetIndexByAchievementId(std::int64_t id) const {
    if (!AchievementConfigData) return 0;
    const auto& list = *AchievementConfigData;
    const auto found = std::find_if(list.begin(), list.end(), [id](const auto& d) { return d->id() == id; });
    return found == list.end() ? 0 : static_cast<std::int32_t>(found - list.begin());
}

// Reorders the shared list in place, replacing the order set by Load: claimable achievements rank
// 4, others 2, completed ones -4, and equal ranks put the higher id first. With 7 claimable, 8 and
// 9 in progress and 3 complete, the result is 7, 9, 8, 3.
void AchievementManager::SortAchievementData() {
    if (!AchievementConfigData) return;
    const auto rank = [this](const AchievementData& definition) {
        const auto entry = GetEntry(definition.id());
        // Tested before the claimable check, so a completed achievement goes to the end whatever
        // that check would say.
        if (Vorn::IsAchievementComplete(entry.get())) return -4;
        return 2 + (Vorn::CanClaimReward(entry.get(), definition) ? 2 : 0);
    };
    std::stable_sort(AchievementConfigData->begin(), AchievementConfigData->end(),
                     [&rank](const auto& a, const auto& b) {
                         const auto rankA = rank(*a);
                         const auto rankB = rank(*b);
                         return rankA != rankB ? rankA > rankB : a->id() > b->id();
                     });
}

// Sends the value with the increment flag off, where AddIncrement sends 1 with it on. Either does
// nothing when no definition matches.
void AchievementManager::AddCount(AchievementType type, std::int64_t progress, std::int64_t subType) {
    if (const auto definition = GetAchievement(type, subType)) UpdateAchievementData(definition->id(), progress, false);
}

void AchievementManager::AddIncrement(AchievementType type, std::int64_t subType) {
    if (const auto definition = GetAchievement(type, subType)) UpdateAchievementData(definition->id(), 1, true);
}

void AchievementManager::UpdateAchievementData(std::int64_t achievementId, std::int64_t progress, bool increment) {
    // Completed achievements send nothing, which spares a call for each later event of their type.
    if (Vorn::IsAchievementComplete(GetEntry(achievementId).get())) return;
    _gameService
        ->UpdateAchievementData(static_cast<std::int32_t>(achievementId), static_cast<std::int32_t>(progress),
                                increment)
        .Subscribe([this, achievementId](const std::shared_ptr<UpdateAchievementData::response>& answer) {
            if (!answer || !Accepted(answer->result(), answer->achievementData())) {
                Engine::Log::Warning("AchievementManager: the progress of {} was refused", achievementId);
                return;
            }
            const auto entry = Replace(achievementId, answer->achievementData());
            // Replace found no entry to swap, so nothing changed and no one is told.
            if (!entry) return;
            // Set before the event goes out, so a listener that reads the count gets the new one.
            AchievementCanClaimCount.SetValue(GetCanClaimRewardsCount());
            _publisher->Publish(AchievementProgressChangeEvent{entry});
        })
        .AddTo(requests);
}

// Takes a mark from the reward handler before the call goes out and carries it to the answer, so
// that the reward is credited as of the moment of sending and not of the answer's arrival.
void AchievementManager::ClaimAchievementReward(std::int64_t achievementId, std::int64_t level) {
    // The server pays the level as it reads the call, before anything paid for after it is sent.
    const auto sent = _rewards->MarkNow();
    _gameService->ClaimAchievementReward(static_cast<std::int32_t>(achievementId), static_cast<std::int32_t>(level))
        .Subscribe([this, achievementId, level, sent](const std::shared_ptr<ClaimAchievementReward::response>& answer) {
            // Credit uses the mark, so closing it comes second. Credit returns early on a refusal,
            // and the mark is closed then too.
            Credit(achievementId, level, answer, sent);
            if (sent) sent->Close();
        })
        .AddTo(requests);
}

void AchievementManager::Credit(std::int64_t achievementId, std::int64_t level,
                                const std::shared_ptr<ClaimAchievementReward::response>& answer,
                                const std::shared_ptr<ResourceStock::Mark>& sent) {
    // Only an accepted claim pays: a refusal or an answer without the entry leaves everything as it was.
    if (!answer || !Accepted(answer->result(), answer->achievementData())) {
        Engine::Log::Warning("AchievementManager: the claim of {} was refused", achievementId);
        return;
    }
    const auto stored = GetEntry(achievementId);
    if (!stored) {
        Engine::Log::Error(">>> achievement entry not find, id: {}", achievementId);
        return;
    }
    // The server pays a level once; a claim repeated after a lost answer is confirmed without paying,
    // so the client credits only the level that was waiting here and is no longer waiting there.
    const auto& waiting = stored->levelRewards();
    // Compares the stored entry with the answer, so it has to run before Replace overwrites the
    // stored one. If level 2 waits at the front, unclaimed here and claimed in the answer, its
    // rewards are credited; when a second answer for level 2 arrives, the stored entry already has
    // it claimed and nothing is added.
    if (!waiting.empty() && waiting.front() && waiting.front()->level() == level && !IsLevelClaimed(*stored, level) &&
        IsLevelClaimed(*answer->achievementData(), level)) {
        _rewards->RewardHanderAt(waiting.front()->rewards(), sent);
    }
    const auto entry = Replace(achievementId, answer->achievementData());
    // Counted again from the entries: taking one off could read below what waits, and below 0.
    AchievementCanClaimCount.SetValue(GetCanClaimRewardsCount());
    _publisher->Publish(AchievementClaimRewardEvent{entry});
}

void AchievementManager::SendRoomBuildProgress() {
    if (!AchievementConfigData) return;
    // A copy, because AddCount sends a call whose answer may lead to listeners that sort or drop
    // the shared list while this loop is running.
    const auto definitions = *AchievementConfigData;
    for (const auto& definition : definitions) {
        if (definition->type() != static_cast<std::int64_t>(AchievementType::UpgradeRoom)) continue;
        const auto room = _roomManager->GetRoom(static_cast<RoomType>(definition->subtype()));
        // Reports the level of a room that already stands; a room type the castle lacks is
        // skipped.
        if (room) AddCount(AchievementType::UpgradeRoom, room->level(), definition->subtype());
    }
}

// Swaps the pointer inside the game data, so later lookups get the new entry while anyone holding
// the old one keeps it unchanged. An entry is never added: without a match it logs the id and
// returns null.
std::shared_ptr<AchievementEntry> AchievementManager::Replace(std::int64_t achievementId,
                                                              std::shared_ptr<AchievementEntry> entry) {
    const auto& data = _gameData->Data();
    if (data) {
        for (auto& stored : data->mutable_achievementData()) {
            if (stored && stored->achievementId() == achievementId) {
                stored = std::move(entry);
                return stored;
            }
        }
    }
    Engine::Log::Error(">>> achievement entry not find, id: {}", achievementId);
    return nullptr;
}

std::int32_t AchievementManager::PopulationCount() const {
    const auto& data = _gameData->Data();
    if (!data) return 0;
    // Units that are outside are left out: of 10 units with 2 outside, the count is 8.
    return static_cast<std::int32_t>(std::count_if(data->unitData().begin(), data->unitData().end(),
                                                   [](const auto& unit) { return unit && !unit->outside(); }));
}

}  // namespace Vorn
