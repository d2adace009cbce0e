/*
 * Registers six components used when paying with diamonds, each under a string equal to its class
 * name; templates go by that string, so a renamed class must keep it unless the templates change
 * too.
 */
#include "shop/view/diamond_payment.h"

#include "engine/scene/template_library.h"
#include "kit/diamond_confirm_dialog.h"
#include "shop/view/buy_builder_dialog.h"
#include "shop/view/buy_missing_resources_dialog.h"

namespace Vorn {

void RegisterDiamondPaymentComponents(Engine::ComponentRegistry& registry) {
    registry.Add<DiamondConfirmDialog>("DiamondConfirmDialog");
    registry.Add<BuyMissingResourcesDialog>("BuyMissingResourcesDialog");
    registry.Add<BuyBuilderDialog>("BuyBuilderDialog");
    registry.Add<BuilderIcon>("BuilderIcon");
    registry.Add<BuyBuilders>("BuyBuilders");
    registry.Add<DiamondNumberReactor>("DiamondNumberReactor");
}

}  // namespace Vorn
