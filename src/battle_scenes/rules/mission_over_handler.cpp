/*
 * Follows a mission battle from the server's start to the counted win. The scene loader asks for
 * the start, puts the granted rewards into the reporter and sets the load status. When the battle
 * ends, Over reports a win and, once it is accepted, CountWin passes it to the ladder, the game
 * data, the event listeners and the reward handler. The rewards must be in the reporter before
 * Over runs, because it copies them when it sends the report.
 */
#include "battle_scenes/rules/mission_over_handler.h"

#include <fmt/format.h>

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "engine/reactive/observer.h"
#include "goals/rules/reward_handler.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/reward_data.h"

namespace Vorn {

void MissionOverHandler::Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo, ReportFailed failed) {
    // Any outcome but a win of side 0 ends here at once, with no rewards and no request.
    if (winTeam != BattleConstants::Team::_0) return setBattleOverInfo(std::nullopt);
    // The server grants the rewards fixed at the start only when it counts the win: a refused win grants nothing.
    // The answer may outlive this reporter (a replay replaces it), so it holds copies of what it needs.
    _services.gameService->MissionComplete(_missionLevel)
        .Subscribe(
            [level = _missionLevel, services = _services, rewards = _rewards, setBattleOverInfo,
             failed](const std::shared_ptr<MissionComplete::response>& answer) {
                // A missing answer counts as a refusal and is logged with result -1.
                if (!answer || answer->result() != 0) {
                    return failed(fmt::format("the server refused the win of mission {} (result {})", level,
                                              answer ? answer->result() : -1));
                }
                // The win is recorded before the callback runs, so the end of the battle is
                // announced after the progress has been passed on.
                CountWin(level, services, rewards);
                setBattleOverInfo(rewards);
            },
            [level = _missionLevel, failed](std::exception_ptr error) {
                failed(
                    fmt::format("the win of mission {} could not be reported: {}", level, Engine::ErrorMessage(error)));
            });
}

// Static, with all it needs passed in, because the answer that calls it may come when the reporter
// is gone.
void MissionOverHandler::CountWin(std::int32_t level, const MissionServices& services, const BattleRewards& rewards) {
    services.missionManager->CompleteLevel(level);
    // The profile reads the game state: it counts the win now rather than at the next load.
    if (const auto& data = services.gameData->Data()) {
        data->CompleteMission(level);
        data->set_missionCompletedTimes(data->missionCompletedTimes() + 1);
    }
    // Published after the ladder and the game data were told, so that listeners find the win
    // already counted there.
    services.publisher->Publish(MissionCompleteEvent{level});
    if (rewards) services.rewardManager->RewardHander(*rewards);
}

MissionBattleSceneLoader::MissionBattleSceneLoader(std::shared_ptr<BattleViewOption> option,
                                                   std::shared_ptr<MissionOverHandler> overHandler,
                                                   IGameService& gameService, std::int32_t missionLevel)
    : BattleSceneLoaderHelper(std::move(option)) {
    asyncLoadHandler = [this, overHandler = std::move(overHandler), service = &gameService,
                        missionLevel](const std::shared_ptr<LoadStatus>& status) {
        // Drops the subscription of an earlier start, so that a late answer to it cannot touch the
        // reporter or an old status.
        _request->Clear();
        service->MissionBattleStart(missionLevel)
            .Subscribe([overHandler, status](const std::shared_ptr<MissionBattleStart::response>& answer) {
                if (!answer || answer->result() != 0) {
                    status->status = Status::Error;
                    return;
                }
                // Set before the status turns OK, so the rewards are in the reporter when the load
                // goes on. An answer without rewards stores none, and CountWin then skips the
                // reward handler.
                overHandler->SetRewardData(answer->HasRewards() ? BattleRewards(answer->rewards()) : std::nullopt);
                status->status = Status::OK;
            })
            .AddTo(*_request);
    };
}

}  // namespace Vorn
