#include "battle_scenes/rules/pvp_over_handler.h"

#include "engine/core/log.h"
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

void PVPOverHandler::Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo) {
    _gameService->BattlePVPComplete(WinOf(winTeam))
        .Subscribe([this, setBattleOverInfo](const std::shared_ptr<BattlePVPComplete::response>& answer) {
            const auto result = answer ? answer->result() : static_cast<std::int64_t>(RpcResponse::Error);
            if (result != 0) {
                Engine::Log::Error(">>> {} server response: {}", _name,
                                   ToString(static_cast<RpcResponse>(static_cast<std::int32_t>(result))));
                return;
            }
            _rewardManager->RewardHander(answer->rewards());
            setBattleOverInfo(answer->rewards());
        })
        .AddTo(_disposables);
}

}  // namespace Vorn
