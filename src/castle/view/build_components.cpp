#include "castle/view/build_components.h"

#include "app/dialog_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/build_room_dialog.h"
#include "engine/scene/template_library.h"

namespace Vorn {

void RegisterBuildComponents(Engine::ComponentRegistry& registry) {
    registry.Add<BuildPositionScript>("BuildPositionScript");
    registry.Add<ShopRoomButton>("ShopRoomButton");
    registry.Add<BuildRoomTabsRedDot>("BuildRoomTabsRedDot");
    registry.Add<BuildRoomDialog>("BuildRoomDialog");
}

void BindBuildDialogs(DialogManager& dialogs, const std::string& scene, Engine::Container* container) {
    dialogs.BindScene<BuildRoomDialog>(scene, "castle/build/build_room_dialog", container);
}

}  // namespace Vorn
