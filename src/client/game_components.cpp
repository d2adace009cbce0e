/*
 * Fills one component registry for the whole client by handing it to each feature's own
 * registration function in turn, so that the app, castle, dwellers, shop, battles and tutorial
 * keep their component lists beside their own code and this is the one place that joins them.
 */
#include "client/game_components.h"

#include "app/app_components.h"
#include "battle_scenes/view/battle_over_dialog.h"
#include "battle_scenes/view/battle_result_dialog.h"
#include "battle_scenes/view/battle_scene_installer.h"
#include "battle_scenes/view/map_scene_controller.h"
#include "battle_scenes/view/mission_controller.h"
#include "castle/view/build_components.h"
#include "castle/view/castle_view_components.h"
#include "client/home_scene.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/dweller_view_components.h"
#include "dwellers/view/invenory_scene_ui_controller.h"
#include "equipment/view/equipment_craft_markers.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "equipment/view/inventory_page_control.h"
#include "goals/view/achievement_dialog.h"
#include "goals/view/quest_dialog.h"
#include "goals/view/story_controller.h"
#include "home_ui/dialogs/gift_bag_dialog.h"
#include "home_ui/dialogs/room_dialogs.h"
#include "home_ui/screen/home_screen_components.h"
#include "home_ui/screen/home_ui_controller.h"
#include "shop/view/daily_login_dialog.h"
#include "shop/view/diamond_payment.h"
#include "shop/view/rate_us.h"
#include "shop/view/shop_components.h"
#include "social/view/social_components.h"
#include "tutorial/view/tutorial_components.h"

namespace Vorn {

// Has to run before the first template is instantiated: `GameApp::BindInterface` passes the
// template library's registry here, then at once instantiates "app/dialog_manager" and takes its
// `DialogManager` with `GetComponent`. A game without an interface skips that path, so nothing is
// registered for it.
void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    RegisterAppComponents(registry);
    RegisterSocialComponents(registry);
    RegisterCastleViewComponents(registry);
    RegisterBuildComponents(registry);
    RegisterDwellerViewComponents(registry);
    RegisterDwellerLifeComponents(registry);
    RegisterEquipmentViewComponents(registry);
    RegisterWorkshopComponents(registry);
    RegisterInventoryComponents(registry);
    RegisterInventorySceneComponents(registry);
    RegisterRoomDialogComponents(registry);
    RegisterGiftBagComponents(registry);
    RegisterDiamondPaymentComponents(registry);
    RegisterShopComponents(registry);
    RegisterHomeSceneComponents(registry);
    RegisterHomeScreenComponents(registry);
    // A static member of the controller's class, unlike the free functions around it, but it takes
    // the same registry.
    HomeUIController::Register(registry);
    RegisterStoryComponents(registry);
    RegisterQuestComponents(registry);
    RegisterAchievementComponents(registry);
    RegisterDailyLoginComponents(registry);
    RegisterRateUsComponents(registry);
    // Registered at start-up with the rest, although `GameApp::DefineScenes` defines the battle,
    // map and mission scenes only later.
    RegisterBattleSceneComponents(registry);
    RegisterMapSceneComponents(registry);
    RegisterFightRecordComponents(registry);
    RegisterBattleOverComponents(registry);
    RegisterMissionComponents(registry);
    RegisterTutorialComponents(registry);
}

}  // namespace Vorn
