#include "dwellers/view/dweller_view_components.h"

#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/template_library.h"

namespace Vorn {

void RegisterDwellerViewComponents(Engine::ComponentRegistry& registry) {
    registry.Add<UnitView>("UnitView");
    registry.Add<UnitVisualController>("UnitVisualController");
    registry.Add<UnitViewsIsShow>("UnitViewsIsShow");
    // Touches find a dweller by its box; the rooms register it too, whichever comes first.
    if (!registry.Has("BoxCollider")) registry.Add<Engine::BoxCollider>("BoxCollider");
}

}  // namespace Vorn
