/*
 * Holds the mission list, the highest enabled level and the levels won today. Load fetches the
 * missions page by page, each answer asking for the next page, and then fetches today's wins; only
 * after both does its subscriber hear true. Levels count from 1 while the list counts from 0, so
 * level 1 sits in slot 0. The enabled level comes separately, from the game data once the
 * bootstrap is ready, and CompleteLevel moves it and today's list forward between loads.
 */
#include "battle_scenes/rules/mission_data_manager.h"

#include <algorithm>
#include <stdexcept>

#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/mission_data.h"

namespace Vorn {

// The state of one Load, shared by its chain of callbacks. The subscriber gets the same request
// collection as its disposable, so letting go ends whichever request is under way.
struct MissionDataManager::Paging {
    Engine::Observer<bool> observer;
    std::shared_ptr<Engine::CompositeDisposable> requests = std::make_shared<Engine::CompositeDisposable>();
};

Engine::Observable<bool> MissionDataManager::Load() {
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        auto paging = std::make_shared<Paging>();
        paging->observer = observer;
        RequestPage(paging, 1);
        return Engine::Disposable(paging->requests);
    });
}

void MissionDataManager::RequestPage(const std::shared_ptr<Paging>& paging, std::int32_t asked) {
    _gameService->GetMissionDataList(asked)
        .Subscribe([this, paging, asked](const std::shared_ptr<GetMissionDataList::response>& page) {
            // A missing page counts as an empty one with a total of 0. That makes it the last
            // page, so loading goes on to today's wins instead of failing.
            const auto start = static_cast<std::int32_t>(page ? page->startLevel() : asked);
            const auto total = static_cast<std::int32_t>(page ? page->totalLevel() : 0);
            if (start < 1 || total < 0) {
                paging->observer.OnError(std::make_exception_ptr(
                    std::runtime_error(fmt::format("The mission page starts at level {} of {}.", start, total))));
                return;
            }
            // The first page fixes the size of the list, and later totals do not change it. The
            // flag is needed because a total of 0 leaves the list empty even though it has been
            // set up.
            if (!_hasMissions) {
                _missions.assign(static_cast<std::size_t>(total), nullptr);
                _hasMissions = true;
            }
            const auto* entries = page && page->HasDataList() ? &page->dataList() : nullptr;
            const auto count = entries ? static_cast<std::int32_t>(entries->size()) : 0;
            // A page of other levels than those asked for only fills the slots still empty, and paging ends
            // with it: asking again could repeat it for ever.
            const bool asExpected = start == asked;
            for (std::int32_t i = 0; i < count; ++i) {
                const auto slot = static_cast<std::size_t>(start - 1 + i);
                // Entries beyond the size fixed by the first page are dropped.
                if (slot >= _missions.size()) break;
                if (asExpected || !_missions[slot]) _missions[slot] = (*entries)[static_cast<std::size_t>(i)];
            }
            // With 25 missions in pages of 10, the starts are 1, 11 and 21; the third page brings
            // 5, and 21 + 5 = 26 exceeds 25. An empty page also ends paging, since the next
            // request would be for the same level.
            const bool last = start + count > total;
            if (!last && (!asExpected || count == 0)) {
                Engine::Log::Warning(
                    "MissionDataManager: the page for level {} brought {} missions from level {} of "
                    "{}; keeping the {} held",
                    asked, count, start, total,
                    std::count_if(_missions.begin(), _missions.end(),
                                  [](const auto& mission) { return mission != nullptr; }));
            }
            if (last || !asExpected || count == 0) {
                RequestToday(paging);
            } else {
                RequestPage(paging, start + count);
            }
        })
        .AddTo(*paging->requests);
}

void MissionDataManager::RequestToday(const std::shared_ptr<Paging>& paging) {
    _gameService->GetTodayFinishedMissions()
        .Subscribe([this, paging](const std::shared_ptr<GetTodayFinishedMissions::response>& answer) {
            // An answer without levels keeps the list already held; one with an empty list clears
            // it.
            if (answer && answer->HasLevels()) {
                _todayFinishedMissions.clear();
                for (const auto level : answer->levels()) {
                    _todayFinishedMissions.push_back(static_cast<std::int32_t>(level));
                }
            }
            Engine::Log::Info("MissionDataManager: {} missions, {} won today", _missions.size(),
                              _todayFinishedMissions.size());
            paging->observer.OnNext(true);
            paging->observer.OnCompleted();
        })
        .AddTo(*paging->requests);
}

// Clearing the flag lets the next page size the list afresh.
void MissionDataManager::Reset() {
    _missions.clear();
    _hasMissions = false;
    EnabledMissionLevel.SetValue(0);
    _todayFinishedMissions.clear();
}

void MissionDataManager::Initialize(Engine::CompositeDisposable& disposables) {
    const auto enableMissions = [this] {
        const auto& data = _gameData->Data();
        // Without a completed mission in the data the enabled level stays as it is.
        if (data && data->HasCompletedMission()) EnabledMissionLevel.SetValue(data->EnabledMissionLevel());
    };
    _bootstrap->WhenReady(enableMissions).AddTo(disposables);
}

// Null has several causes: nothing loaded, a level outside the list, or a slot that no page
// filled, which is returned without a log entry. The slot is computed in 64 bits so that the
// lowest level cannot overflow.
std::shared_ptr<MissionData> MissionDataManager::GetMission(std::int32_t level) const {
    const auto slot = static_cast<std::int64_t>(level) - 1;
    if (_missions.empty()) {
        Engine::Log::Error("no missions available.");
        return nullptr;
    }
    if (slot >= static_cast<std::int64_t>(_missions.size())) {
        Engine::Log::Warning("mission data less than expected. {0}, {1}", slot, _missions.size());
        return nullptr;
    }
    if (slot < 0) {
        Engine::Log::Error("mission level should be > 0.");
        return nullptr;
    }
    return _missions[static_cast<std::size_t>(slot)];
}

// True for any level not in today's list, so also for all levels before a load.
bool MissionDataManager::TodayCanPlay(std::int32_t level) const {
    return std::find(_todayFinishedMissions.begin(), _todayFinishedMissions.end(), level) ==
           _todayFinishedMissions.end();
}

// With level 5 enabled, winning 5 enables 6, while winning 3 again leaves 5. The check before
// adding keeps today's list free of duplicates. Nothing is sent to the game service from here.
void MissionDataManager::CompleteLevel(std::int32_t level) {
    if (level >= EnabledMissionLevel.Value()) EnabledMissionLevel.SetValue(level + 1);
    if (TodayCanPlay(level)) _todayFinishedMissions.push_back(level);
}

}  // namespace Vorn
