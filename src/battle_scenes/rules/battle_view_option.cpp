/*
 * Binds the view option for the scene; the handler holds its own share, so the option outlives
 * this helper if needed.
 */
#include "battle_scenes/rules/battle_view_option.h"

#include "engine/inject/container.h"

namespace Vorn {

BattleSceneLoaderHelper::BattleSceneLoaderHelper(std::shared_ptr<BattleViewOption> option)
    : _option(option ? std::move(option) : std::make_shared<BattleViewOption>()) {
    injectHandler = [option = _option](Engine::Container& container) {
        container.Bind<BattleViewOption>().FromInstance(option);
    };
}

}  // namespace Vorn
