#pragma once
/// Prepares the battle scene to play a finished clan raid again: while the screen is covered it fetches the raid's
/// recorded fight and hands it to the battle scene, which plays it as a replay that reports and grants nothing. A raid
/// that the server has no record of leaves the scene unloaded.

#include <cstdint>
#include <memory>

#include "battle_scenes/rules/battle_view_option.h"
#include "engine/reactive/disposable.h"

namespace Vorn {

class BattleDataProvider;
class IGameService;

class ClanLootBattleLoader final : public BattleSceneLoaderHelper {
public:
    /// The services must outlive the scene change.
    ClanLootBattleLoader(std::int64_t lootIndex, std::int64_t assembleId, IGameService& gameService,
                         BattleDataProvider& battles, std::shared_ptr<BattleViewOption> option = nullptr);

private:
    std::shared_ptr<Engine::CompositeDisposable> _request = std::make_shared<Engine::CompositeDisposable>();
};

}  // namespace Vorn
