// The mission ladder in pages and the levels won today. The ladder is content, the same for every player; the
// levels won are kept per player and per server day.

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

#include "protocol/messages/get_mission_data_list.h"
#include "protocol/messages/get_today_finished_missions.h"
#include "records/mission_data.h"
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
        std::ifstream file(path);
        if (!file) throw std::runtime_error("Cannot read " + path);
        auto ladder = std::make_shared<GetMissionDataList::response>();
        Wire::ReadJson(*ladder, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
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
        for (auto level = start; level <= std::min(total, held) && level < start + PageSize; ++level) {
            list.push_back(ladder.dataList()[static_cast<std::size_t>(level - 1)]);
        }
        return page;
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
