/*
 * Fetches the attack and defence lists side by side and counts the defences not yet checked. Load
 * does its work on subscription: each answer stores its list, and a shared counter lets the second
 * one complete the step. Load adds to the held count of new defences and Reset returns it to 0, so
 * a repeated load needs a Reset first.
 */
#include "battle_scenes/rules/pvp_history_manager.h"

#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/pvp_record.h"

namespace Vorn {

namespace {

template <typename Answer>
PVPHistoryManager::Fights FightsOf(const std::shared_ptr<Answer>& answer) {
    // An answer without data gives null, which differs from an empty list: null means that no list
    // was sent.
    if (!answer || !answer->HasData()) return nullptr;
    return std::make_shared<std::vector<std::shared_ptr<PVPRecord>>>(answer->data());
}

}  // namespace

Engine::Observable<bool> PVPHistoryManager::Load() {
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        auto requests = std::make_shared<Engine::CompositeDisposable>();
        // Shared, because both answer handlers hold their own copy of finish and must raise the
        // same counter.
        auto done = std::make_shared<int>(0);
        const auto finish = [observer, done] {
            if (++*done < 2) return;
            observer.OnNext(true);
            observer.OnCompleted();
        };
        // One failure fails the whole step: the failed request never calls finish, so the counter
        // stops at 1 at most and true is not sent.
        const auto fail = [observer](std::exception_ptr error) { observer.OnError(error); };
        _gameService->GetPVPAttackHistory()
            .Subscribe(
                [this, finish](const std::shared_ptr<GetPVPAttackHistory::response>& answer) {
                    pvpAttackHistory = FightsOf(answer);
                    finish();
                },
                fail)
            .AddTo(*requests);
        _gameService->GetPVPDefendHistory()
            .Subscribe(
                [this, finish](const std::shared_ptr<GetPVPDefendHistory::response>& answer) {
                    pvpDefendHistory = FightsOf(answer);
                    if (pvpDefendHistory) {
                        for (const auto& fight : *pvpDefendHistory) {
                            // Raises the held value by one for each unchecked fight: from 0, three
                            // fights with one checked end at 2.
                            if (fight && !fight->isChecked()) newDefendHistory.SetValue(newDefendHistory.Value() + 1);
                        }
                    }
                    Engine::Log::Info("PVPHistoryManager: {} new defences", newDefendHistory.Value());
                    finish();
                },
                fail)
            .AddTo(*requests);
        // Disposing the load's subscription drops both requests together.
        return Engine::Disposable(requests);
    });
}

void PVPHistoryManager::Reset() {
    pvpAttackHistory = nullptr;
    pvpDefendHistory = nullptr;
    newDefendHistory.SetValue(0);
}

}  // namespace Vorn
