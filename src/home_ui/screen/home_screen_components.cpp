/*
 * Fills one component registry with what the home screen's templates may name. The item, equipment
 * and chest widgets come in through the register functions of their own folders, and the counters,
 * dialogs and buttons follow one by one.
 */
#include "home_ui/screen/home_screen_components.h"

#include "engine/scene/template_library.h"
#include "equipment/view/equipment_detail_panels.h"
#include "equipment/view/equipment_stat_widgets.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/item_icon_views.h"
#include "home_ui/dialogs/change_player_name_dialog.h"
#include "home_ui/dialogs/player_info_dialog.h"
#include "home_ui/dialogs/premium_info_dialog.h"
#include "home_ui/dialogs/settings_dialog.h"
#include "home_ui/screen/home_counters.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "home_ui/screen/system_tips.h"
#include "shop/view/chest_icon_view.h"

namespace Vorn {

void RegisterHomeScreenComponents(Engine::ComponentRegistry& registry) {
    // The icons of items that fly to the inventory.
    RegisterItemIconComponents(registry);
    RegisterItemRowComponents(registry);
    RegisterEquipmentStatWidgetComponents(registry);
    RegisterEquipmentPanelComponents(registry);
    RegisterChestIconComponents(registry);
    // Each string is the name a template uses for the type beside it. The two are tied only here,
    // so a class can be renamed freely while its string has to keep the templates' spelling,
    // PlayerTrhopies included. A new component that templates should name needs its own line in
    // this list.
    registry.Add<ResourceNumberBar>("ResourceNumberBar");
    registry.Add<StockRow>("StockRow");
    registry.Add<PopulationNumber>("PopulationNumber");
    registry.Add<BuilderNum>("BuilderNum");
    registry.Add<PlayerName>("PlayerName");
    registry.Add<PlayerTrhopies>("PlayerTrhopies");
    registry.Add<ResourcesGetDialog>("ResourcesGetDialog");
    registry.Add<SettingsDialog>("SettingsDialog");
    registry.Add<ChangePlayerNameDialog>("ChangePlayerNameDialog");
    registry.Add<PlayerInfoDialog>("PlayerInfoDialog");
    registry.Add<OneselfMessage>("OneselfMessage");
    registry.Add<AllUnitRank>("AllUnitRank");
    registry.Add<UnitRankRow>("UnitRankRow");
    registry.Add<SystemNewTipsButton>("SystemNewTipsButton");
    registry.Add<PremiumInfoDialog>("PremiumInfoDialog");
    registry.Add<BuyPremiumButton>("BuyPremiumButton");
    registry.Add<MyInfoPremium>("MyInfoPremium");
    registry.Add<SystemNewTipsDialog>("SystemNewTipsDialog");
}

}  // namespace Vorn
