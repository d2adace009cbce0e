// The mission ladder in pages, the levels won today and mission battles. The ladder is content, the same for every
// player; the levels won are kept per player and per server day. A mission's start is charged and fixes its rewards;
// its completion grants exactly those. A lost battle is never reported: a start that was not completed counts as lost
// at the next start.

#include <algorithm>
#include <map>
#include <mutex>
#include <random>

#include "protocol/messages/get_mission_data_list.h"
#include "protocol/messages/get_today_finished_missions.h"
#include "protocol/messages/mission_battle_start.h"
#include "protocol/messages/mission_complete.h"
#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/equipment_card_reward_preview.h"
#include "records/game_data.h"
#include "records/mission_data.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "sandbox/reward_grant.h"
#include "sandbox/store.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

namespace {

constexpr std::int64_t Day = 24 * 60 * 60;
constexpr std::int64_t PageSize = 10;

// The file holds the whole ladder as one answer: {"dataList": [...], "totalLevel": N}.
const GetMissionDataList::response& LadderOf(const Content& content) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const GetMissionDataList::response>> loaded;
    std::lock_guard lock(mutex);
    auto& slot = loaded[content.folder];
    if (!slot) {
        const auto path = content.folder + "/missions/missions.json";
        auto ladder = ReadContentRecord<GetMissionDataList::response>(path);
        // The file may announce more levels than it holds, to try a client on a ladder with a gap.
        if (!ladder->HasTotalLevel()) ladder->set_totalLevel(static_cast<std::int64_t>(ladder->dataList().size()));
        slot = std::move(ladder);
    }
    return *slot;
}

std::int64_t DayOf(std::int64_t time) { return time >= 0 ? time / Day : (time - Day + 1) / Day; }

// The key is a bound value of the store, never part of its SQL.
std::string WonKey(const std::string& userId, std::int64_t level) {
    return "mission_won/" + userId + "/" + std::to_string(level);
}

/// The mission battle under way: the level started and the rewards that its win brings, fixed at the start.
constexpr const char* StartedKind = "mission_started";

bool WonToday(CallContext& context, std::int64_t level) {
    return context.store.Value(WonKey(context.userId, level), -1) == DayOf(context.now);
}

bool HasSquad(const GameData& gameData) {
    const auto& rooms = gameData.roomData();
    const auto barracks = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) { return r && r->IsBarracks(); });
    if (barracks == rooms.end()) return false;
    const auto& units = gameData.unitData();
    return std::any_of(units.begin(), units.end(), [id = (*barracks)->id()](const auto& unit) {
        return unit && !unit->outside() && unit->workRoomId() == id;
    });
}

/// The rewards that a win of this start brings: the ladder's, with each card that it names only by rarity drawn now
/// among the equipment of one of those rarities.
std::vector<std::shared_ptr<RewardData>> FixRewards(const Content& content, const MissionData& mission) {
    thread_local std::mt19937_64 random{std::random_device()()};
    std::vector<std::shared_ptr<RewardData>> fixed;
    for (const auto& reward : mission.rewards()) {
        const auto& preview = reward ? reward->cardRewardPreview() : nullptr;
        if (!reward || static_cast<RewardType>(reward->rewardType()) != RewardType::Card || reward->cardReward() ||
            !preview || preview->rarity().empty()) {
            fixed.push_back(reward);
            continue;
        }
        const auto& rarities = preview->rarity();
        const auto rarity = rarities[std::uniform_int_distribution<std::size_t>(0, rarities.size() - 1)(random)];
        const auto equipmentId = DrawCardOfRarity(content, rarity, random);
        if (equipmentId == 0) continue;
        auto card = std::make_shared<EquipmentCardData>();
        card->set_equipmentId(equipmentId);
        card->set_amount(std::max<std::int64_t>(preview->amount(), 1));
        auto drawn = std::make_shared<RewardData>();
        drawn->set_rewardType(reward->rewardType());
        drawn->set_cardRewardPreview(preview);
        drawn->set_cardReward(card);
        fixed.push_back(drawn);
    }
    return fixed;
}

std::shared_ptr<MissionBattleStart::response> Started(RpcResponse result) {
    auto response = std::make_shared<MissionBattleStart::response>();
    response->set_result(static_cast<std::int64_t>(result));
    return response;
}

/// A level that is reached (at most one past the last won) and not yet won today, with a squad in the barracks
/// that can pay its costs: the costs are taken and the rewards of a win fixed. A battle started before and never
/// completed was lost.
std::shared_ptr<MissionBattleStart::response> StartMission(CallContext& context, std::int64_t level) {
    const auto& ladder = LadderOf(context.content).dataList();
    if (level < 1 || level > static_cast<std::int64_t>(ladder.size()) || !ladder[level - 1]) {
        return Started(RpcResponse::NotFound);
    }
    const auto& mission = *ladder[static_cast<std::size_t>(level - 1)];
    Grant account(context);
    auto& gameData = *account.gameData;
    if (level > gameData.EnabledMissionLevel() || WonToday(context, level)) return Started(RpcResponse::Error);
    if (!HasSquad(gameData)) return Started(RpcResponse::UnitInvalid);
    if (!account.stock.HasEnoughResources(mission.costs())) return Started(RpcResponse::NotEnoughResources);

    if (context.store.LoadRecord(StartedKind, context.userId)) {
        gameData.set_missionFailedTimes(gameData.missionFailedTimes() + 1);
    }
    account.Charge(mission.costs());
    account.Save();
    MissionData started;
    started.set_level(level);
    started.set_rewards(FixRewards(context.content, mission));
    context.store.SaveRecord(StartedKind, context.userId, started.EncodeToBytes());
    auto response = Started(RpcResponse::OK);
    response->set_rewards(started.rewards());
    return response;
}

/// The win of the battle under way: exactly the rewards fixed at its start, the level counted as won and won today.
/// A level that was not started is refused and grants nothing.
std::shared_ptr<MissionComplete::response> CompleteMission(CallContext& context, std::int64_t level) {
    auto response = std::make_shared<MissionComplete::response>();
    MissionData started;
    if (const auto bytes = context.store.LoadRecord(StartedKind, context.userId)) started.DecodeAt(*bytes);
    if (!started.HasLevel() || started.level() != level) {
        response->set_result(static_cast<std::int64_t>(RpcResponse::Error));
        return response;
    }
    Grant grant(context);
    for (const auto& reward : started.rewards()) {
        if (reward) grant.Reward(*reward);
    }
    grant.gameData->CompleteMission(level);
    grant.gameData->set_missionCompletedTimes(grant.gameData->missionCompletedTimes() + 1);
    grant.Save();
    RecordMissionWonToday(context, level);
    context.store.DeleteRecord(StartedKind, context.userId);
    response->set_result(static_cast<std::int64_t>(RpcResponse::OK));
    response->set_rewards(started.rewards());
    return response;
}

}  // namespace

void RecordMissionWonToday(CallContext& context, std::int64_t level) {
    context.store.SetValue(WonKey(context.userId, level), DayOf(context.now));
}

void AddMissionsHandlers(Handlers& handlers) {
    // A page of the ladder from the level asked for (1 at least); a level past the end it gets an empty page with the
    // total, so that the client can tell where the ladder ends.
    handlers.Add<GetMissionDataList>([](CallContext& context, const GetMissionDataList::request& request) {
        const auto& ladder = LadderOf(context.content);
        const auto total = ladder.totalLevel();
        const auto held = static_cast<std::int64_t>(ladder.dataList().size());
        const auto start = std::max<std::int64_t>(request.startLevel(), 1);
        auto page = std::make_shared<GetMissionDataList::response>();
        page->set_startLevel(start);
        page->set_totalLevel(total);
        auto& list = page->mutable_dataList();
        // Compared before adding, so that no start level a client sends can overflow.
        const auto last = start <= held ? std::min({total, held, start + PageSize - 1}) : 0;
        for (auto level = start; level <= last; ++level) {
            list.push_back(ladder.dataList()[static_cast<std::size_t>(level - 1)]);
        }
        return page;
    });

    handlers.Add<GetTodayFinishedMissions>([](CallContext& context, const GetTodayFinishedMissions::request&) {
        auto response = std::make_shared<GetTodayFinishedMissions::response>();
        auto& levels = response->mutable_levels();
        const auto total = static_cast<std::int64_t>(LadderOf(context.content).dataList().size());
        for (std::int64_t level = 1; level <= total; ++level) {
            if (WonToday(context, level)) levels.push_back(level);
        }
        return response;
    });

    handlers.Add<MissionBattleStart>([](CallContext& context, const MissionBattleStart::request& request) {
        return StartMission(context, request.level());
    });
    handlers.Add<MissionComplete>([](CallContext& context, const MissionComplete::request& request) {
        return CompleteMission(context, request.missionLevel());
    });
}

}  // namespace Vorn::Sandbox
