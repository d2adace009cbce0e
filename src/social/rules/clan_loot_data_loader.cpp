/*
 * Copies the server's clan loot state into the public fields, then watches the game clock and
 * closes loot at the end time. Each load replaces the watch of the one before, and a reset ends
 * both a running watch and one still waiting to start.
 */
#include "social/rules/clan_loot_data_loader.h"

#include "app/game_time.h"
#include "engine/core/main_thread.h"
#include "protocol/i_game_service.h"

namespace Vorn {

Engine::Observable<bool> ClanLootDataLoader::Load() {
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        return _gameService->GetClanLootStat().Subscribe(
            [this, observer](const std::shared_ptr<GetClanLootStat::response>& answer) {
                // A null answer still completes the step with true: loot is closed, the end time
                // is 0 and no stage is open.
                LootEnabled = answer && answer->enabled();
                LootEndTime = answer ? answer->endtime() : 0;
                LootIndex = answer && answer->HasIndex() ? answer->index() : std::vector<std::int64_t>{};
                endTimeWatch.Clear();
                // From the next frame on: the clock's replayed second may still be the previous login's.
                Engine::MainThread::Post([this, run = std::weak_ptr<int>(lifetime)] {
                    if (run.expired()) return;
                    _gameTime->Watch().Subscribe([this](std::int64_t t) { CheckEndTime(t); }).AddTo(endTimeWatch);
                });
                observer.OnNext(true);
                observer.OnCompleted();
            },
            [observer](std::exception_ptr error) { observer.OnError(error); });
    });
}

void ClanLootDataLoader::CheckEndTime(std::int64_t t) {
    // The end second itself counts as over: with an end time of 1000, second 999 changes nothing
    // and second 1000 closes loot.
    if (t < LootEndTime) return;
    endTimeWatch.Clear();
    LootEnabled = false;
}

void ClanLootDataLoader::Reset() {
    LootEnabled = false;
    LootIndex.clear();
    endTimeWatch.Clear();
    lifetime = std::make_shared<int>();
}

}  // namespace Vorn
