/*
 * Reports the outcome of a fight between players and passes on the rewards in the server's answer.
 * Over sends every outcome, losses and fights without a winner included, and takes the rewards
 * only from an answer with result 0.
 */
#include "battle_scenes/rules/pvp_over_handler.h"

#include <fmt/format.h>

#include "engine/reactive/observer.h"
#include "goals/rules/reward_handler.h"
#include "protocol/i_game_service.h"
#include "records/enums.h"
#include "records/reward_data.h"

namespace Vorn {

std::int32_t PVPOverHandler::WinOf(BattleConstants::Team winTeam) {
    if (winTeam == BattleConstants::Team::_0) return 1;
    if (winTeam == BattleConstants::Team::_1) return 0;
    return -1;
}

void PVPOverHandler::Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo, ReportFailed failed) {
    _gameService->BattlePVPComplete(WinOf(winTeam))
        .Subscribe(
            [this, setBattleOverInfo, failed](const std::shared_ptr<BattlePVPComplete::response>& answer) {
                // A missing answer takes the code of a general error, so the check and the log
                // line below handle it like a code from the server.
                const auto result = answer ? answer->result() : static_cast<std::int64_t>(RpcResponse::Error);
                if (result != 0) {
                    return failed(fmt::format("{} server response: {}", _name,
                                              ToString(static_cast<RpcResponse>(static_cast<std::int32_t>(result)))));
                }
                _rewardManager->RewardHander(answer->rewards());
                setBattleOverInfo(answer->rewards());
            },
            [this, failed](std::exception_ptr error) {
                // The handlers use this reporter directly, which holds because the subscription
                // sits in _disposables and the destructor disposes it.
                failed(fmt::format("{} could not report the fight: {}", _name, Engine::ErrorMessage(error)));
            })
        .AddTo(_disposables);
}

}  // namespace Vorn
