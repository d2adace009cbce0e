/*
 * Turns lists of dwellers into the record a battle is played from, and turns a handler's two
 * callbacks into a stream that ends once. Create only assembles and returns the record; storing it
 * is up to the caller.
 */
#include "battle_scenes/rules/battle_data_provider.h"

#include <stdexcept>
#include <utility>

#include "records/unit_data.h"

namespace Vorn {

Engine::Observable<BattleRewards> BattleOverHandler::BattleOver(BattleConstants::Team winTeam) {
    // Each subscription calls Over anew, so a second subscriber reports the battle again. The
    // handler is captured as a bare pointer and must be alive when someone subscribes.
    return Engine::Observable<BattleRewards>::Create([this, winTeam](const Engine::Observer<BattleRewards>& observer) {
        // One flag stands for both cancelled and answered: whichever comes first, result, failure
        // or disposal, silences the others. Being shared, it also works when Over answers before
        // it returns.
        auto cancelled = std::make_shared<bool>(false);
        Over(
            winTeam,
            [cancelled, observer](BattleRewards rewards) {
                if (*cancelled) return;
                *cancelled = true;
                observer.OnNext(rewards);
                observer.OnCompleted();
            },
            [cancelled, observer](const std::string& why) {
                if (*cancelled) return;
                *cancelled = true;
                observer.OnError(std::make_exception_ptr(std::runtime_error(why)));
            });
        return Engine::Disposable::Create([cancelled] { *cancelled = true; });
    });
}

void ReplayOverHandler::Over(BattleConstants::Team, SetBattleOverInfo setBattleOverInfo, ReportFailed) {
    // Answers at once with an empty list, which is a present value and not the same as no rewards.
    setBattleOverInfo(RewardList{});
}

std::shared_ptr<BattleData> BattleDataProvider::Create(std::vector<std::shared_ptr<UnitData>> team0Data,
                                                       std::vector<std::shared_ptr<UnitData>> team1Data,
                                                       std::vector<std::int64_t> randomNumbers, std::int64_t randomMax,
                                                       std::shared_ptr<BattleOverHandler> overHandler) {
    auto data = std::make_shared<BattleData>();
    // The fighters are made before the dweller lists are moved into the record.
    data->team0Fighters = CreateFighterData(team0Data, BattleConstants::Team::_0);
    data->team1Fighters = CreateFighterData(team1Data, BattleConstants::Team::_1);
    data->team0Data = std::move(team0Data);
    data->team1Data = std::move(team1Data);
    data->randomNumbers = std::move(randomNumbers);
    data->randomMax = randomMax;
    data->overHandler = std::move(overHandler);
    return data;
}

std::vector<FighterStat> BattleDataProvider::CreateFighterData(const std::vector<std::shared_ptr<UnitData>>& unitList,
                                                               BattleConstants::Team team) {
    std::vector<FighterStat> fighters;
    fighters.reserve(unitList.size());
    // Each entry is dereferenced, so the list must hold no null.
    for (const auto& unit : unitList) fighters.emplace_back(*unit, team);
    return fighters;
}

}  // namespace Vorn
