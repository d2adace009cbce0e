// The mission ladder in pages, the levels won today and the fight history. The ladder is content, the same for
// every player; the levels won are kept per player and per server day, the fights per player.

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>

#include "protocol/messages/get_mission_data_list.h"
#include "protocol/messages/get_pvp_attack_history.h"
#include "protocol/messages/get_pvp_defend_history.h"
#include "protocol/messages/get_pvp_record.h"
#include "protocol/messages/get_today_finished_missions.h"
#include "records/mission_data.h"
#include "records/pvp_record.h"
#include "sandbox/handlers.h"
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

/// How many fights of each side a player's history keeps.
constexpr std::size_t HistoryLength = 30;

/// The fights of one side of a player, kept as the answer that serves them.
std::vector<std::shared_ptr<PVPRecord>> History(Store& store, const char* side, const std::string& userId) {
    GetPVPAttackHistory::response list;
    if (const auto bytes = store.LoadRecord(side, userId)) list.DecodeAt(*bytes);
    return list.data();
}

void Prepend(Store& store, const char* side, const std::string& userId, const std::shared_ptr<PVPRecord>& fight) {
    auto fights = History(store, side, userId);
    fights.insert(fights.begin(), fight);
    if (fights.size() > HistoryLength) fights.resize(HistoryLength);
    GetPVPAttackHistory::response list;
    list.set_data(std::move(fights));
    // The history is answered whole, so it keeps no more of the oldest fights than one frame carries.
    while (list.data().size() > 1 &&
           PackMessage(std::nullopt, std::numeric_limits<std::int64_t>::max(), &list).size() > MaxFrame) {
        list.mutable_data().pop_back();
    }
    store.SaveRecord(side, userId, list.EncodeToBytes());
}

}  // namespace

void RecordFight(CallContext& context, std::shared_ptr<PVPRecord> fight) {
    if (!fight) return;
    Prepend(context.store, "pvp_attacks", fight->attackerId(), fight);
    if (fight->defenderId() != fight->attackerId()) Prepend(context.store, "pvp_defences", fight->defenderId(), fight);
}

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

    handlers.Add<GetPVPAttackHistory>([](CallContext& context, const GetPVPAttackHistory::request&) {
        auto response = std::make_shared<GetPVPAttackHistory::response>();
        response->set_data(History(context.store, "pvp_attacks", context.userId));
        return response;
    });

    handlers.Add<GetPVPDefendHistory>([](CallContext& context, const GetPVPDefendHistory::request&) {
        auto response = std::make_shared<GetPVPDefendHistory::response>();
        response->set_data(History(context.store, "pvp_defences", context.userId));
        return response;
    });

    // Only a fight of the player's own history can be replayed; another id answers without a record.
    handlers.Add<GetPVPRecord>([](CallContext& context, const GetPVPRecord::request& request) {
        auto response = std::make_shared<GetPVPRecord::response>();
        for (const char* side : {"pvp_attacks", "pvp_defences"}) {
            for (const auto& fight : History(context.store, side, context.userId)) {
                if (fight && fight->id() == request.id()) {
                    response->set_record(fight);
                    return response;
                }
            }
        }
        return response;
    });

    handlers.Add<GetTodayFinishedMissions>([](CallContext& context, const GetTodayFinishedMissions::request&) {
        const auto today = DayOf(context.now);
        auto response = std::make_shared<GetTodayFinishedMissions::response>();
        auto& levels = response->mutable_levels();
        const auto total = static_cast<std::int64_t>(LadderOf(context.content).dataList().size());
        for (std::int64_t level = 1; level <= total; ++level) {
            if (context.store.Value(WonKey(context.userId, level), -1) == today) levels.push_back(level);
        }
        return response;
    });
}

}  // namespace Vorn::Sandbox
