/*
 * Adds each component class to the registry under a string equal to its class name. The strings
 * are lookup keys, so changing one means changing the templates that use it as well.
 */
#include "castle/view/build_components.h"

#include "castle/view/build_manager.h"
#include "castle/view/build_room_dialog.h"
#include "castle/view/compile_ui_controller.h"
#include "engine/scene/template_library.h"

namespace Vorn {

void RegisterBuildComponents(Engine::ComponentRegistry& registry) {
    registry.Add<BuildPositionScript>("BuildPositionScript");
    registry.Add<ShopRoomButton>("ShopRoomButton");
    registry.Add<BuildRoomTabsRedDot>("BuildRoomTabsRedDot");
    registry.Add<BuildRoomDialog>("BuildRoomDialog");
    registry.Add<CompileUIController>("CompileUIController");
    registry.Add<PlaceRoom>("PlaceRoom");
    registry.Add<CompileRoomDialog>("CompileRoomDialog");
}

}  // namespace Vorn
