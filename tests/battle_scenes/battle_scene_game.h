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
#include "records/enums.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_entry.h"
#include "records/healing_ability.h"
#include "records/poison_ability.h"
#include "records/splash_damage_ability.h"
#include "records/stun_ability.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn::Testing {

class BattleSceneGame : public HomeSceneGame {
protected:
    BattleSceneGame() = default;
    explicit BattleSceneGame(glm::ivec2 surface) : HomeSceneGame(surface) {}

    // The sandbox's weapons: a sword, a bow and a staff, and those that heal, splash, poison and stun.
    static constexpr std::int64_t Sword = 1001, Bow = 1002, Staff = 1004, HealingStaff = 1006, SplashAxe = 1008,
                                  PoisonBow = 1009, StunMace = 1010;
    /// The ability the sandbox's weapon carries, as the server copies it into a dweller's worn item.
    static std::shared_ptr<EquipmentAbilityParameter> AbilityOf(std::int64_t weapon) {
        auto ability = std::make_shared<EquipmentAbilityParameter>();
        switch (weapon) {
            case 1006: {
                ability->set_type(2);
                auto healing = std::make_shared<HealingAbility>();
                healing->set_health(80);
                ability->set_healing(healing);
                return ability;
            }
            case 1008: {
                ability->set_type(4);
                auto splash = std::make_shared<SplashDamageAbility>();
                splash->set_percentage(0.23);
                splash->set_range(2.0);
                ability->set_splashDamage(splash);
                return ability;
            }
            case 1009: {
                ability->set_type(5);
                auto poison = std::make_shared<PoisonAbility>();
                poison->set_damage(20);
                poison->set_duration(3.0);
                ability->set_poison(poison);
                return ability;
            }
            case 1010: {
                ability->set_type(6);
                auto stun = std::make_shared<StunAbility>();
                stun->set_duration(0.9);
                ability->set_stun(stun);
                return ability;
            }
            default: return nullptr;
        }
    }

    /// A copy of one of the player's dwellers under a new id, holding the weapon.
    std::shared_ptr<UnitData> Fighter(std::int64_t id, std::int64_t weapon, std::size_t model = 0) {
        const Units dwellers = Service<UnitManager>().GetAllUnits();
        auto fighter = std::make_shared<UnitData>();
        const auto bytes = dwellers.at(model % dwellers.size())->EncodeToBytes();
        fighter->DecodeAt(bytes);
        fighter->set_id(id);
        auto equipment = std::make_shared<EquipmentEntry>();
        equipment->set_equipmentId(weapon);
        if (auto ability = AbilityOf(weapon)) equipment->set_abilityParameters({ability});
        auto slot = std::make_shared<UnitEquipmentSlot>();
        slot->set_type(static_cast<std::int64_t>(EquipmentType::WeaponEquipment));
        slot->set_equipment(equipment);
        fighter->set_slots({slot});
        return fighter;
    }

    /// Three against three: a stunning mace, a poisoned bow and a healing staff against a splashing axe, a bow and a
    /// staff.
    std::shared_ptr<BattleData> SmallBattle(std::uint32_t seed = 7) {
        std::vector<std::int64_t> numbers;
        std::uint32_t x = seed;
        for (int i = 0; i < 512; ++i) {
            x = x * 1103515245u + 12345u;
            numbers.push_back((x >> 4) % 16777216);
        }
        return BattleDataProvider::Create(
            {Fighter(101, StunMace, 0), Fighter(102, PoisonBow, 1), Fighter(103, HealingStaff, 0)},
            {Fighter(201, Staff, 1), Fighter(202, SplashAxe, 0), Fighter(203, Bow, 1)}, std::move(numbers), 16777216,
            nullptr);
    }

    /// Hands the record over and plays until the battle is on screen.
    bool StartBattle(std::shared_ptr<BattleData> data, std::shared_ptr<BattleViewOption> option = nullptr) {
        BattleDataProvider::Data = std::move(data);
        Service<SceneLoader>().LoadScene(Scenes::BATTLE_SCENE,
                                         std::make_shared<BattleSceneLoaderHelper>(std::move(option)));
        return PlayUntil([this] { return OnBattleScene() && Controller().State() && !SceneLoader::IsLoading(); });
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
