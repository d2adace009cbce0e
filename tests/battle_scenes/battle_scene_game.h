#pragma once
// The whole game at the castle, from which a battle of two small squads is handed to the battle scene as a launch
// hands one over, and then played over the game's own frame loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/scene_loader.h"
#include "battle/battle_state.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_controller.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "records/unit_data.h"
#include "support/game/armed_dwellers.h"

namespace Vorn::Testing {

class BattleSceneGame : public HomeSceneGame {
protected:
    BattleSceneGame() = default;
    explicit BattleSceneGame(glm::ivec2 surface) : HomeSceneGame(surface) {}

    /// A copy of one of the player's dwellers under a new id, holding the weapon.
    std::shared_ptr<UnitData> Fighter(std::int64_t id, std::int64_t weapon, std::size_t model = 0) {
        const Units dwellers = Service<UnitManager>().GetAllUnits();
        return ArmedDweller(*dwellers.at(model % dwellers.size()), id, weapon);
    }

    /// Three against three: a stunning mace, a poisoned bow and a healing staff against a splashing axe, a bow and a
    /// staff.
    std::shared_ptr<BattleData> SmallBattle(std::uint32_t seed = 7) {
        using namespace Weapons;
        return BattleDataProvider::Create(
            {Fighter(101, StunMace, 0), Fighter(102, PoisonBow, 1), Fighter(103, HealingStaff, 0)},
            {Fighter(201, Staff, 1), Fighter(202, SplashAxe, 0), Fighter(203, Bow, 1)}, BattleNumbers(seed), 16777216,
            nullptr);
    }

    /// Hands the record over and plays until the battle is on screen.
    bool StartBattle(std::shared_ptr<BattleData> data, std::shared_ptr<BattleViewOption> option = nullptr) {
        Service<BattleDataProvider>().Data = std::move(data);
        Service<SceneLoader>().LoadScene(Scenes::BATTLE_SCENE,
                                         std::make_shared<BattleSceneLoaderHelper>(std::move(option)));
        return PlayUntil(
            [this] { return OnBattleScene() && Controller().State() && !Service<SceneLoader>().IsLoading(); });
    }

    bool OnBattleScene() { return app.World().ActiveScene().Name() == Scenes::BATTLE_SCENE; }
    Engine::GameObject& Battle() { return app.Find("BattleScene/Battle"); }
    BattleController& Controller() { return *Battle().GetComponent<BattleController>(); }
    BattleViewManager& View() { return *Battle().GetComponent<BattleViewManager>(); }

    /// Plays the battle in game time until `done` holds, at most `limit` of it.
    bool PlayBattleUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(180)) {
        return app.RunUntil(done, limit);
    }
};

}  // namespace Vorn::Testing
