// Chapter quests, daily quests and achievements. The tables are the server's own copy: a quest's limit and rewards
// come from them and never from what the client sends, and a claim pays once, within the storage the castle has,
// as the client credits it.

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "goals/rules/achievement_rules.h"
#include "goals/rules/quest_table.h"
#include "protocol/messages/claim_achievement_reward.h"
#include "protocol/messages/claim_chapter_quest_reward.h"
#include "protocol/messages/claim_daily_quest_reward.h"
#include "protocol/messages/get_achievement_config_data.h"
#include "protocol/messages/init_chapter_quest_data.h"
#include "protocol/messages/init_daily_quest_data.h"
#include "protocol/messages/update_achievement_data.h"
#include "protocol/messages/update_chapter_quest_data.h"
#include "protocol/messages/update_daily_quest_data.h"
#include "protocol/messages/update_tutorial_progress.h"
#include "records/achievement_data.h"
#include "records/achievement_entry.h"
#include "records/daily_quest_data.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/quest_data.h"
#include "records/reward_data.h"
#include "records/tutorial_progress_data.h"
#include "sandbox/handlers.h"
#include "sandbox/reward_grant.h"
#include "sandbox/stored_items.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

namespace {

// Handles the client's messages about quests, achievements and tutorials, one handler per message
// type. Definitions are read through GoalsOf and shared by all players, while a player's progress
// lives in the records inside GameData. A handler loads the account, finds the record in it,
// changes that record in place through a shared helper and then saves the same account. Claims
// work through a Grant instead, so that the rewards and the claimed mark go into one save. Quest
// updates and claims find nothing until the matching init handler has stored a list.
constexpr std::int64_t Day = 24 * 60 * 60;

// The parsed definitions of one content folder. The achievements are kept as a ready response,
// which the config handler hands out as it is, so changing that object would change the answer for
// every player.
struct GoalsContent {
    QuestTable chapters;
    QuestTable daily;
    std::shared_ptr<GetAchievementConfigData::response> achievements;

    // A linear search that skips null entries and gives nullptr for an unknown id. The pointer is
    // not owned by the caller; it stays good because GoalsOf never drops what it has loaded.
    const AchievementData* Achievement(std::int64_t id) const {
        for (const auto& definition : achievements->configData()) {
            if (definition && definition->id() == id) return definition.get();
        }
        return nullptr;
    }
};

// Read once per content folder; several servers may run in one test process.
const GoalsContent& GoalsOf(const Content& content) {
    // Held during the reading too, so two first calls for the same folder cannot both parse the
    // files.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const GoalsContent>> loaded;
    std::lock_guard lock(mutex);
    // A new folder gets an empty slot here, and the slot is filled only after all three files are
    // read. If reading throws, it stays empty and the next call tries again.
    auto& slot = loaded[content.folder];
    if (!slot) {
        auto goals = std::make_shared<GoalsContent>();
        const auto folder = content.folder + "/goals/";
        goals->chapters = QuestTable::Read(folder + "chapter_quests.json");
        goals->daily = QuestTable::Read(folder + "daily_quests.json");
        goals->achievements = std::make_shared<GetAchievementConfigData::response>();
        Wire::ReadJson(*goals->achievements, ReadContentFile(folder + "achievements.json"));
        slot = std::move(goals);
    }
    // The reference outlives the lock: map nodes do not move, and a filled slot is neither
    // replaced nor erased.
    return *slot;
}

// Builds an answer that carries only the result; a handler with more to send sets the other fields
// afterwards.
template <typename Response>
std::shared_ptr<Response> Answer(RpcResponse result) {
    auto response = std::make_shared<Response>();
    response->set_result(static_cast<std::int64_t>(result));
    return response;
}

// A missing account ends the call with an exception, so callers use the returned pointer without a
// null check.
std::shared_ptr<GameData> Account(CallContext& context) {
    auto gameData = context.LoadGameData(context.userId);
    if (!gameData) throw std::runtime_error("No account " + context.userId);
    return gameData;
}

// Returns the very object held in the list, not a copy. A change made through it is therefore part
// of the account and is kept once that account is saved.
std::shared_ptr<QuestData> FindRecord(const std::vector<std::shared_ptr<QuestData>>& records, std::int64_t id) {
    for (const auto& record : records) {
        if (record && record->questId() == id) return record;
    }
    return nullptr;
}

/// Moves a record to the progress the client reports; a completed record stays as it is.
RpcResponse Progress(QuestData* record, std::int64_t progress) {
    if (!record) return RpcResponse::NotFound;
    if (record->completed()) return RpcResponse::OK;
    // The report replaces the old value and is not added to it: 3 after 5 gives 3, and -2 gives 0.
    record->set_progress(std::max<std::int64_t>(0, progress));
    // The limit is the record's own. With a limit of 5, a report of 4 leaves the quest open, while
    // 7 is stored as 7 and completes it.
    record->set_completed(record->progress() >= record->limit());
    return RpcResponse::OK;
}

/// Pays a completed record's rewards once, within the castle's capacities as the client credits them; a second
/// claim is confirmed without paying again. An inventory too full for the quest's items keeps the record unclaimed,
/// so that the next load offers it again rather than losing them.
RpcResponse Claim(Grant& grant, QuestData* record) {
    if (!record) return RpcResponse::NotFound;
    if (!record->completed()) return RpcResponse::Error;
    if (record->claimed()) return RpcResponse::OK;
    // All items are checked together before the first reward is paid, so a refusal leaves nothing
    // half granted.
    if (!HasRoomForItems(*grant.gameData, ItemsIn(record->rewards()))) {
        Engine::Log::Warning("Sandbox: {} has no room for the items of quest {}", grant.context.userId,
                             record->questId());
        return RpcResponse::Error;
    }
    for (const auto& reward : record->rewards()) {
        if (reward) grant.Reward(*reward);
    }
    // Set only in memory here; the caller's Save must follow, or neither the mark nor the rewards
    // last.
    record->set_claimed(true);
    return RpcResponse::OK;
}

void AddChapterQuestHandlers(Handlers& handlers) {
    // The first start seeds the list; a later one (a second device, a lost answer) keeps the progress made.
    handlers.Add<InitChapterQuestData>([](CallContext& context, const InitChapterQuestData::request&) {
        const auto& table = GoalsOf(context.content).chapters;
        auto gameData = Account(context);
        // A stored list is left alone as a whole: quests added to the table later are not merged
        // into it here.
        if (!gameData->HasChapterQuestData()) {
            auto& records = gameData->mutable_chapterQuestData();
            for (const auto& quest : table.All()) records.push_back(NewQuestData(table, *quest, true));
            context.SaveGameData(*gameData);
        }
        return Answer<InitChapterQuestData::response>(RpcResponse::OK);
    });

    handlers.Add<UpdateChapterQuestData>([](CallContext& context, const UpdateChapterQuestData::request& request) {
        auto gameData = Account(context);
        const auto record = FindRecord(gameData->chapterQuestData(), request.questId());
        const auto result = Progress(record.get(), request.progress());
        if (result == RpcResponse::OK) context.SaveGameData(*gameData);
        return Answer<UpdateChapterQuestData::response>(result);
    });

    handlers.Add<ClaimChapterQuestReward>([](CallContext& context, const ClaimChapterQuestReward::request& request) {
        // The record has to come from this grant's own gameData, since that is the account Save
        // writes; a separately loaded one could lose the claimed mark.
        Grant grant(context);
        const auto record = FindRecord(grant.gameData->chapterQuestData(), request.questId());
        const auto result = Claim(grant, record.get());
        if (result == RpcResponse::OK) grant.Save();
        return Answer<ClaimChapterQuestReward::response>(result);
    });
}

/// One list per server day; the day starts at midnight of the server's clock.
std::shared_ptr<DailyQuestData> DealDay(const QuestTable& table, std::int64_t dayStart) {
    // Deals the whole daily table, with fresh records in table order.
    auto day = std::make_shared<DailyQuestData>();
    day->set_startTime(dayStart);
    auto& records = day->mutable_questDatas();
    for (const auto& quest : table.All()) records.push_back(NewQuestData(table, *quest, false));
    return day;
}

void AddDailyQuestHandlers(Handlers& handlers) {
    handlers.Add<InitDailyQuestData>([](CallContext& context, const InitDailyQuestData::request&) {
        auto gameData = Account(context);
        // The double remainder rounds down for negative times too. For now = 90000 the remainder
        // is 3600 and the day starts at 86400; for now = -1 it is 86399 and the day starts at
        // -86400.
        const auto dayStart = context.now - ((context.now % Day) + Day) % Day;
        const auto& stored = gameData->dailyQuestData();
        // Any different start deals anew, also an earlier one after the clock was set back. The
        // old list is replaced together with its unclaimed quests.
        if (!stored || stored->startTime() != dayStart) {
            gameData->set_dailyQuestData(DealDay(GoalsOf(context.content).daily, dayStart));
            context.SaveGameData(*gameData);
        }
        auto response = Answer<InitDailyQuestData::response>(RpcResponse::OK);
        response->set_dailyQuestData(gameData->dailyQuestData());
        // The moment of the next deal, not the time left until it.
        response->set_leftTime(dayStart + Day);
        return response;
    });

    // Works on whichever list is stored, without looking at the clock; dealing a new day is left
    // to the init handler.
    handlers.Add<UpdateDailyQuestData>([](CallContext& context, const UpdateDailyQuestData::request& request) {
        auto gameData = Account(context);
        const auto& day = gameData->dailyQuestData();
        // With no day dealt yet the record is null, which Progress turns into NotFound.
        const auto record = day ? FindRecord(day->questDatas(), request.questId()) : nullptr;
        const auto result = Progress(record.get(), request.progress());
        if (result == RpcResponse::OK) context.SaveGameData(*gameData);
        return Answer<UpdateDailyQuestData::response>(result);
    });

    handlers.Add<ClaimDailyQuestReward>([](CallContext& context, const ClaimDailyQuestReward::request& request) {
        Grant grant(context);
        const auto& day = grant.gameData->dailyQuestData();
        const auto record = day ? FindRecord(day->questDatas(), request.questId()) : nullptr;
        const auto result = Claim(grant, record.get());
        if (result == RpcResponse::OK) grant.Save();
        return Answer<ClaimDailyQuestReward::response>(result);
    });
}

/// The player's entry of the achievement, made when an older account lacks it.
std::shared_ptr<AchievementEntry> EntryOf(GameData& gameData, const AchievementData& definition) {
    // A new entry is appended to the account itself, so it lasts only if the caller saves.
    auto& entries = gameData.mutable_achievementData();
    for (const auto& entry : entries) {
        if (entry && entry->achievementId() == definition.id()) return entry;
    }
    entries.push_back(NewAchievementEntry(definition));
    return entries.back();
}

void AddAchievementHandlers(Handlers& handlers) {
    handlers.Add<GetAchievementConfigData>([](CallContext& context, const GetAchievementConfigData::request&) {
        return GoalsOf(context.content).achievements;
    });

    handlers.Add<UpdateAchievementData>([](CallContext& context, const UpdateAchievementData::request& request) {
        const auto* definition = GoalsOf(context.content).Achievement(request.achievementId());
        // Checked before the account is loaded, so an unknown id neither creates an entry nor
        // causes a save.
        if (!definition) return Answer<UpdateAchievementData::response>(RpcResponse::NotFound);
        auto gameData = Account(context);
        const auto entry = EntryOf(*gameData, *definition);
        AdvanceAchievement(*entry, *definition, request.progress(), request.increment());
        context.SaveGameData(*gameData);
        auto response = Answer<UpdateAchievementData::response>(RpcResponse::OK);
        response->set_achievementData(entry);
        return response;
    });

    handlers.Add<ClaimAchievementReward>([](CallContext& context, const ClaimAchievementReward::request& request) {
        const auto* definition = GoalsOf(context.content).Achievement(request.achievementId());
        if (!definition) return Answer<ClaimAchievementReward::response>(RpcResponse::NotFound);
        Grant grant(context);
        const auto entry = EntryOf(*grant.gameData, *definition);
        // Collects the rewards due for the level; they are credited only after the room check
        // below.
        std::vector<std::shared_ptr<RewardData>> paid;
        const auto claim = ClaimAchievementLevel(*entry, *definition, request.level(), paid);
        // Nothing is saved: the level waits for room for its items.
        if (!HasRoomForItems(*grant.gameData, ItemsIn(paid))) {
            Engine::Log::Warning("Sandbox: {} has no room for the items of achievement {}", context.userId,
                                 request.achievementId());
            return Answer<ClaimAchievementReward::response>(RpcResponse::Error);
        }
        for (const auto& reward : paid) {
            if (reward) grant.Reward(*reward);
        }
        // Runs for a level not reached as well, which keeps an entry that EntryOf has just made.
        grant.Save();
        auto response = Answer<ClaimAchievementReward::response>(
            claim == AchievementClaim::NotReached ? RpcResponse::Error : RpcResponse::OK);
        // Sent even with an Error result, so the client sees the entry as the server holds it.
        response->set_achievementData(entry);
        return response;
    });
}

/// The client reports each tutorial's step as it begins and -1 when the tutorial is over; the record goes back in
/// the game state, so that a tutorial resumes at its step after a restart.
void AddTutorialHandlers(Handlers& handlers) {
    handlers.Add<UpdateTutorialProgress>([](CallContext& context, const UpdateTutorialProgress::request& request) {
        // Tutorial ids start at 1, and -1 is the lowest step accepted because it marks the end.
        if (request.tutorialId() <= 0 || request.tutorialStepIndex() < -1) {
            Engine::Log::Warning("Sandbox: refused the progress of tutorial {} at step {}", request.tutorialId(),
                                 request.tutorialStepIndex());
            // The type is spelled out because both returns of the lambda must deduce the same one;
            // an empty pointer is returned on success too.
            return std::shared_ptr<Wire::Record>();
        }
        auto gameData = Account(context);
        auto& records = gameData->mutable_tutorialProgressData();
        auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) {
            return record && record->tutorialId() == request.tutorialId();
        });
        if (found == records.end()) {
            auto record = std::make_shared<TutorialProgressData>();
            record->set_tutorialId(request.tutorialId());
            // Takes the iterator that insert returns, as growing the list can invalidate the
            // earlier one.
            found = records.insert(records.end(), std::move(record));
        }
        (*found)->set_tutorialStepIndex(request.tutorialStepIndex());
        context.SaveGameData(*gameData);
        return std::shared_ptr<Wire::Record>();
    });
}

}  // namespace

// The one function here that other sources can link to; the helpers above are local to this
// source.
void AddGoalsHandlers(Handlers& handlers) {
    AddChapterQuestHandlers(handlers);
    AddDailyQuestHandlers(handlers);
    AddAchievementHandlers(handlers);
    AddTutorialHandlers(handlers);
}

}  // namespace Vorn::Sandbox
