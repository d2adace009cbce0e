#include "dwellers/view/dweller_life_components.h"

#include "app/dialog_manager.h"
#include "dwellers/view/buy_upgrade_star_dialog.h"
#include "dwellers/view/training_count_down.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/scene/template_library.h"
#include "home_ui/kit/home_scene_object_indicator.h"

namespace Vorn {

void RegisterDwellerLifeComponents(Engine::ComponentRegistry& registry) {
    registry.Add<ResourceCollectableIndicator>("ResourceCollectableIndicator");
    registry.Add<TrainingTipsIndicator>("TrainingTipsIndicator");
    registry.Add<TrainingCountDown>("TrainingCountDown");
    registry.Add<BuyUpgradeStarDialog>("BuyUpgradeStarDialog");
    registry.Add<UnitAvatar>("UnitAvatar");
    registry.Add<StarIconController>("StarIconController");
    registry.Add<UnitInfoIcon>("UnitInfoIcon");
}

void BindDwellerLifeDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* container) {
    dialogs.BindScene<BuyUpgradeStarDialog>(scene, "dwellers/dialogs/buy_upgrade_star_dialog", container);
}

}  // namespace Vorn
