/*
 * Sets up the load handler that the base class holds: it requests one raid's fight, then either
 * stores it in the battle data provider and reports OK, or reports Error and leaves the provider
 * as it was.
 */
#include "social/rules/clan_loot_battle_loader.h"

#include "battle_scenes/rules/battle_data_provider.h"
#include "protocol/i_game_service.h"
#include "records/battle_result.h"

namespace Vorn {

ClanLootBattleLoader::ClanLootBattleLoader(std::int64_t lootIndex, std::int64_t assembleId, IGameService& gameService,
                                           BattleDataProvider& battles, std::shared_ptr<BattleViewOption> option)
    : BattleSceneLoaderHelper(std::move(option)) {
    // The lambda shares _request and does not capture this, so an answer can still arrive after
    // the loader object is gone.
    asyncLoadHandler = [request = _request, service = &gameService, battles = &battles, lootIndex,
                        assembleId](const std::shared_ptr<LoadStatus>& status) {
        // A repeated load drops the earlier request, so that a late answer cannot overwrite the
        // newer one.
        request->Clear();
        service->GetClanLootBattleData(lootIndex, assembleId)
            .Subscribe([status, battles](const std::shared_ptr<GetClanLootBattleData::response>& answer) {
                const auto& fight = answer && answer->status() == 0 ? answer->battleData() : nullptr;
                if (!fight) {
                    status->status = Status::Error;
                    return;
                }
                // Data is filled before the status turns OK, so that whoever waits for OK finds
                // the fight in place.
                battles->Data = BattleDataProvider::Create(fight->team0(), fight->team1(), fight->randomNumbers(),
                                                           fight->randomMax(), std::make_shared<ReplayOverHandler>());
                status->status = Status::OK;
            })
            .AddTo(*request);
    };
}

}  // namespace Vorn
