#pragma once
// The end of a battle without the battle: a battle scene, or an empty one in its name where this build has none, with
// a handed-over record whose reporter answers as told, and the scene's dialogs bound as the battle scene binds them.

#include <chrono>
#include <memory>
#include <optional>

#include "app/dialog_manager.h"
#include "app/scene_loader.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_over_dialog.h"
#include "client/dialog_container_bind_info.h"
#include "engine/inject/container.h"
#include "records/chest_entry.h"
#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

/// An item that the sandbox's equipment tables define.
constexpr std::int64_t Sword = 1001;

/// A launch's reporter that answers with the list it was given, as a mission with stored rewards does.
class AnsweringOverHandler final : public BattleOverHandler {
public:
    explicit AnsweringOverHandler(BattleRewards answer) : answer(std::move(answer)) {}
    BattleRewards answer;
    int reports = 0;

protected:
    void Over(BattleConstants::Team, SetBattleOverInfo setBattleOverInfo, ReportFailed) override {
        ++reports;
        setBattleOverInfo(answer);
    }
};

inline std::shared_ptr<RewardData> Reward(RewardType type) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(type));
    return reward;
}
inline std::shared_ptr<RewardData> ResourceReward(ResourceType type, std::int64_t amount, bool premiumOnly = false) {
    auto reward = Reward(RewardType::Resource);
    reward->set_resourceReward(MakeResource(type, amount));
    if (premiumOnly) reward->set_forPremium(true);
    return reward;
}
inline std::shared_ptr<RewardData> TrophyReward(std::int64_t trophies) {
    auto reward = Reward(RewardType::Trophy);
    reward->set_trophies(trophies);
    return reward;
}
/// One of each kind of reward, a premium-only one and 25 trophies.
inline RewardList RichRewards() {
    auto chest = Reward(RewardType::Chest);
    chest->set_chestReward(std::make_shared<ChestEntry>());
    chest->chestReward()->set_chestType(static_cast<std::int64_t>(ChestType::Silver));
    auto item = Reward(RewardType::Equipment);
    item->set_equipmentReward(std::make_shared<EquipmentEntry>());
    item->equipmentReward()->set_equipmentId(Sword);
    auto card = Reward(RewardType::Card);
    card->set_cardReward(std::make_shared<EquipmentCardData>());
    card->cardReward()->set_equipmentId(Sword);
    card->cardReward()->set_level(2);
    return {ResourceReward(ResourceType::Gold, 1200),
            ResourceReward(ResourceType::Food, 300),
            chest,
            item,
            card,
            ResourceReward(ResourceType::Gold, 600, true),
            TrophyReward(25)};
}

/// Defines an empty battle scene with its own container when the game has none.
inline void StandInForTheBattleScene(SceneLoader& scenes) {
    if (scenes.HasScene(Scenes::BATTLE_SCENE)) return;
    scenes.DefineScene(Scenes::BATTLE_SCENE,
                       [](Engine::Container& scene) { scene.Bind<Engine::Container>().FromInstance(scene); }, {});
}

/// Hands over a battle with this reporter and loads the battle scene with this option; false when it never came.
inline bool StartBattle(AppDriver& app, SceneLoader& scenes, BattleDataProvider& battles,
                        std::shared_ptr<BattleOverHandler> reporter, std::shared_ptr<BattleViewOption> option) {
    battles.Data = BattleDataProvider::Create({}, {}, {}, 0, std::move(reporter));
    if (!scenes.LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(std::move(option)))) {
        return false;
    }
    if (!app.RunUntil([&scenes] { return !scenes.IsLoading(); }, std::chrono::seconds(10))) return false;
    app.RunFrames(2);
    if (scenes.ActiveSceneName() != Scenes::BATTLE_SCENE) return false;
    DialogContainerBindInfo::BattleSceneBindDialog(*scenes.SceneContainer());
    return true;
}

/// Opens the end dialog as the battle scene does once a side has won.
inline void EndBattle(DialogManager& dialogs, bool win) {
    dialogs.GetDialog<BattleOverDialog>()->Show(win, win ? BattleConstants::Team::_0 : BattleConstants::Team::_1);
}

}  // namespace Vorn::Testing
