/*
 * Tells the dialog manager which template to build for each dialog, per scene and for the whole
 * project. The tables pair dialog names with template names, and one shared loop binds a scene's
 * table under that scene's name. Scene definitions hand one of the binders to BindAtSceneStart,
 * which runs it through a small component when the scene's root starts. The common dialogs take a
 * shorter way: they are bound at once on the project's container.
 */
#include "client/dialog_container_bind_info.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/scene_loader.h"
#include "app/standard_dialogs.h"
#include "battle_scenes/view/battle_over_dialog.h"
#include "battle_scenes/view/vs_dialog.h"
#include "castle/view/build_room_dialog.h"
#include "castle/view/compile_ui_controller.h"
#include "dwellers/view/buy_upgrade_star_dialog.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/training_info_dialog.h"
#include "dwellers/view/unit_info_dialog.h"
#include "engine/inject/container.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "equipment/view/equipment_card_craft_dialog.h"
#include "equipment/view/equipment_card_reward_view.h"
#include "equipment/view/equipment_card_upgrade_dialog.h"
#include "equipment/view/equipment_info_view.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "equipment/view/inventory_item_buttons_view.h"
#include "equipment/view/inventory_page_control.h"
#include "equipment/view/rune_views.h"
#include "home_ui/dialogs/barracks_info_dialog.h"
#include "home_ui/dialogs/change_player_name_dialog.h"
#include "home_ui/dialogs/gift_bag_dialog.h"
#include "home_ui/dialogs/live_room_info_dialog.h"
#include "home_ui/dialogs/player_info_dialog.h"
#include "home_ui/dialogs/premium_info_dialog.h"
#include "home_ui/dialogs/production_info_dialog.h"
#include "home_ui/dialogs/room_cancel_dialog.h"
#include "home_ui/dialogs/room_info_dialog.h"
#include "home_ui/dialogs/room_upgrade_dialog.h"
#include "home_ui/dialogs/settings_dialog.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "home_ui/screen/system_tips.h"
#include "kit/diamond_confirm_dialog.h"
#include "shop/view/buy_builder_dialog.h"
#include "shop/view/buy_missing_resources_dialog.h"
#include "shop/view/buy_resource_dialog.h"
#include "shop/view/chest_dialog.h"
#include "shop/view/open_chest_dialog.h"
#include "shop/view/shop_dialog.h"
#include "social/view/clan_dialog.h"
#include "social/view/clan_loot_dialog.h"
#include "social/view/clan_loot_scene.h"
#include "social/view/request_resource_dialog.h"

namespace Vorn::DialogContainerBindInfo {
namespace {

/// A dialog type and the name of its template in the scene's folder.
struct DialogTemplate {
    // Both views point at constants that live as long as the program; the names are copied into
    // strings when bound.
    std::string_view dialog;
    std::string_view templateName;
};

// These templates come from the "Common" folder. The reward view's "EquipmentInfoDialog" is
// therefore a different template from the home scene's of the same name.
constexpr DialogTemplate CommonDialogs[] = {
    {EquipmentCardRewardInfo::DialogName, "EquipmentInfoDialog"},
    {MessageConfirmDialog::DialogName, "MessageConfirmDialog"},
    {QuitConfirmDialog::DialogName, "QuitConfirmDialog"},
    {WeakConnectionDialog::DialogName, "WeakConnectionDialog"},
};

// The two names of a row are independent: UnitBirthDialog, for one, is built from
// "ChildBirthDialog". Renaming a template therefore means changing its row here, and a new home
// dialog needs a row to be bound to this scene.
constexpr DialogTemplate HomeSceneDialogs[] = {
    {BabyInfoDialog::DialogName, "BabyInfoDialog"},
    // The home scene's plain question is the dweller card's: whether to banish the dweller.
    {ConfirmDialog::DialogName, "BanishConfirmDialog"},
    {BarracksInfoDialog::DialogName, "BarracksInfoDialog"},
    {BuildRoomDialog::DialogName, "BuildRoomDialog"},
    {BuyBuilderDialog::DialogName, "BuyBuilderDialog"},
    {BuyMissingResourcesDialog::DialogName, "BuyMissingResourcesDialog"},
    {BuyResourceDialog::DialogName, "BuyResourceDialog"},
    {ChangePlayerNameDialog::DialogName, "ChangePlayerNameDialog"},
    {ChestDialog::DialogName, "ChestDialog"},
    {ClanDialog::DialogName, "ClanDialog"},
    {ClanLootDialog::DialogName, "ClanLootDialog"},
    {ClanLootFighterSelectDialog::DialogName, "ClanLootFighterSelectDialog"},
    {UnitBirthDialog::DialogName, "ChildBirthDialog"},
    {CompileRoomDialog::DialogName, "CompileRoomDialog"},
    {DiamondConfirmDialog::DialogName, "DiamondSpeedUpDialog"},
    {EquipMakeRoomInfoDialog::DialogName, "EquipMakeRoomInfoDialog"},
    {EquipmentCardCraftDialog::DialogName, "EquipmentCardCraftDialog"},
    {EquipmentCardUpgradeDialog::DialogName, "EquipmentCardUpgradeDialog"},
    {EquipmentCarftFinishDialog::DialogName, "EquipmentCarftFinishDialog"},
    {EquipmentInfoDialog::DialogName, "EquipmentInfoDialog"},
    {EquipmentItemDialog::DialogName, "EquipmentItemDialog"},
    {EquipmentSelectRuneDialog::DialogName, "EquipmentSelectRuneDialog"},
    {EquipmentWorkshopRoomDialog::DialogName, "EquipmentWorkshopRoomDialog"},
    {GiftBagDialog::DialogName, "GiftBagDialog"},
    {InventoryItemDisenchantWarnDialog::DialogName, "DisenchantItemWarnDialog"},
    {InventoryDialog::DialogName, "InventoryDialog"},
    {LiveRoomInfoDialog::DialogName, "LiveRoomInfoDialog"},
    {LoadingDialog::DialogName, "LoadingDialog"},
    {OpenChestDialog::DialogName, "OpenChestDialog"},
    {PlayerInfoDialog::DialogName, "PlayerInfoDialog"},
    {PremiumInfoDialog::DialogName, "PremiumInfoDialog"},
    {ProductionInfoDialog::DialogName, "ProductionInfoDialog"},
    {RequestResourceConfirmDialog::DialogName, "RequestResourceConfirmDialog"},
    {RequestResourceDialog::DialogName, "RequestResourceDialog"},
    {ResourcesGetDialog::DialogName, "ResourcesGetDialog"},
    {RoomCancelDialog::DialogName, "RoomCancelDialog"},
    {RoomInfoDialog::DialogName, "RoomInfoDialog"},
    {RoomUpgradeDialog::DialogName, "RoomUpgradeDialog"},
    {RuneInfoDialog::DialogName, "RuneInfoDialog"},
    {SettingsDialog::DialogName, "SettingsDialog"},
    {ShopDialog::DialogName, "ShopDialog"},
    {SystemNewTipsDialog::DialogName, "SystemNewTipsDialog"},
    {ThroneInfoDialog::DialogName, "ThroneInfoDialog"},
    {TrainingInfoDialog::DialogName, "TrainingInfoDialog"},
    {UnitGrownUpDialog::DialogName, "UnitGrownUpDialog"},
    {UnitInfoDialog::DialogName, "UnitInfoDialog"},
    {BuyUpgradeStarDialog::DialogName, "UpgradeStarDialog"},
};

// The table holds one row, but stays a table so that the shared loop can bind it like the others.
constexpr DialogTemplate BattleSceneDialogs[] = {
    {BattleOverDialog::DialogName, "BattleOverDialog"},
};

constexpr DialogTemplate MissionSceneDialogs[] = {
    {VSDialog::DialogName, "VSDialog"},
};

// The fighter picker is also in the home scene's table. Each scene looks in its own folder, so the
// template has to exist in both, and a change to one does not reach the other.
constexpr DialogTemplate ClanLootSceneDialogs[] = {
    {ClanLootFighterSelectDialog::DialogName, "ClanLootFighterSelectDialog"},
    {ClanLootInfoDialog::DialogName, "ClanLootInfoDialog"},
};

// For the folder "BattleScene" and the battle's single row this gives
// "BattleScene/BattleOverDialog". There is no file extension, as the template library's names have
// none.
std::string TemplatePath(std::string_view folder, const DialogTemplate& entry) {
    return std::string(folder) + "/" + std::string(entry.templateName);
}

// A scene's folder of templates is named like the scene.
void BindSceneDialogs(Engine::Container& scene, std::string_view sceneName, std::span<const DialogTemplate> table) {
    // Resolve expects the manager to be there; on the way through BindAtSceneStart that has been
    // checked beforehand.
    auto& dialogs = scene.Resolve<DialogManager>();
    for (const DialogTemplate& entry : table) {
        // The container is passed by address, so binding again at each load hands the manager the
        // container of the current scene rather than that of an earlier one.
        dialogs.BindSceneDialog(std::string(sceneName), std::string(entry.dialog), TemplatePath(sceneName, entry),
                                &scene);
    }
}

/// Binds its scene's dialogs when the scene starts.
class SceneDialogs final : public Engine::Component {
public:
    // Has to be set before the component starts, since calling an empty function throws.
    // BindAtSceneStart sets it in the same statement that adds the component.
    std::function<void()> bind;

private:
    void OnStart() override { bind(); }
};

}  // namespace

// Puts the binding off until the root starts, when the scene's build step is over. The binder is a
// plain function pointer, which the scene binders below all fit.
void BindAtSceneStart(Engine::GameObject& root, Engine::Container& scene, void (*bindDialogs)(Engine::Container&)) {
    // A scene whose container finds no dialog manager, such as a small test scene, gets no
    // component at all, so the binder's Resolve is not reached.
    if (!scene.TryResolve<DialogManager>()) return;
    // The lambda keeps a reference to the container, which must therefore still exist when the
    // root starts; the function pointer is copied.
    root.AddComponent<SceneDialogs>().bind = [&scene, bindDialogs] { bindDialogs(scene); };
}

// Binds at once and without a scene name or a container, so these dialogs do not belong to one
// scene. The manager must already be resolvable from the project's container when this is called.
void CommonBindDialog(Engine::Container& project) {
    auto& dialogs = project.Resolve<DialogManager>();
    for (const DialogTemplate& entry : CommonDialogs) {
        dialogs.BindProjectDialog(std::string(entry.dialog), TemplatePath("Common", entry));
    }
}

// The scene's constant serves both as the key the dialogs are bound under and as their template
// folder, so renaming the scene means renaming the folder too.
void HomeSceneBindDialog(Engine::Container& scene) { BindSceneDialogs(scene, Scenes::HOME_SCENE, HomeSceneDialogs); }

// Handed as a function pointer to BindAtSceneStart by the battle scene's definition, so its
// signature has to stay the one expected there.
void BattleSceneBindDialog(Engine::Container& scene) {
    BindSceneDialogs(scene, Scenes::BATTLE_SCENE, BattleSceneDialogs);
}

// Binds the versus dialog alone; a dialog from another scene's table needs a row and a template of
// its own to be bound here.
void MissionSceneBindDialog(Engine::Container& scene) {
    BindSceneDialogs(scene, Scenes::MISSION_SCENE, MissionSceneDialogs);
}

// Runs once for each load of the clan raid's scene, when its root starts, and binds both of its
// rows to that load's container.
void ClanLootSceneBindDialog(Engine::Container& scene) {
    BindSceneDialogs(scene, Scenes::CLAN_LOOT_SCENE, ClanLootSceneDialogs);
}

}  // namespace Vorn::DialogContainerBindInfo
