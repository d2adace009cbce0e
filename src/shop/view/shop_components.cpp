/*
 * Ties the shop's component classes to string names in the registry it is given; it creates no
 * component itself.
 */
#include "shop/view/shop_components.h"

#include "engine/scene/template_library.h"
#include "shop/view/buy_resource_dialog.h"
#include "shop/view/chest_dialog.h"
#include "shop/view/open_chest_dialog.h"
#include "shop/view/shop_dialog.h"

namespace Vorn {

void RegisterShopComponents(Engine::ComponentRegistry& registry) {
    registry.Add<OpenChestDialog>("OpenChestDialog");
    registry.Add<OpenChestAnimation>("OpenChestAnimation");
    registry.Add<OnPoint>("OnPoint");
    registry.Add<ChestDialog>("ChestDialog");
    registry.Add<ChestRewardResourceView>("ChestRewardResourceView");
    registry.Add<ChestRewardEquipmentCardView>("ChestRewardEquipmentCardView");
    registry.Add<ShopDialog>("ShopDialog");
    // ShopDialog clones its templates and then looks on the copies for ShopButton and FreeChest,
    // so a name changed here has to change in the templates too.
    registry.Add<ShopButton>("ShopButton");
    registry.Add<FreeChest>("FreeChest");
    registry.Add<BuyResource>("BuyResource");
    registry.Add<BuyResourceDialog>("BuyResourceDialog");
    registry.Add<BuyResourceButton>("BuyResourceButton");
}

}  // namespace Vorn
