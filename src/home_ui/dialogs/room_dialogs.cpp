/*
 * Ties the room dialogs and the action bar to the templates that build them. Registration gives
 * each component class the name a template uses for it, so it has to run before a template with
 * these names is instantiated. The bar is then made from its template on the scene's canvas, with
 * its services drawn from the container passed in.
 */
#include "home_ui/dialogs/room_dialogs.h"

#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "home_ui/dialogs/barracks_info_dialog.h"
#include "home_ui/dialogs/live_room_info_dialog.h"
#include "home_ui/dialogs/production_info_dialog.h"
#include "home_ui/dialogs/room_cancel_dialog.h"
#include "home_ui/dialogs/room_info_dialog.h"
#include "home_ui/dialogs/room_upgrade_dialog.h"
#include "home_ui/screen/room_docker_button_manager.h"
#include "kit/room_docker_button.h"
#include "kit/throne_upgrade_room_info.h"

namespace Vorn {

void RegisterRoomDialogComponents(Engine::ComponentRegistry& registry) {
    registry.Add<RoomDockerButtonManager>("RoomDockerButtonManager");
    registry.Add<RoomDockerButton>("RoomDockerButton");
    registry.Add<RoomUpgradeButton>("RoomUpgradeButton");
    registry.Add<RoomCancelButton>("RoomCancelButton");
    registry.Add<RoomSpeedUpButton>("RoomSpeedUpButton");
    registry.Add<RoomInfoDialog>("RoomInfoDialog");
    registry.Add<RoomUpgradeDialog>("RoomUpgradeDialog");
    registry.Add<RoomCancelDialog>("RoomCancelDialog");
    registry.Add<LiveRoomInfoDialog>("LiveRoomInfoDialog");
    registry.Add<UnitUIStateLiveRoom>("UnitUIStateLiveRoom");
    registry.Add<ProductionInfoDialog>("ProductionInfoDialog");
    registry.Add<UnitShowUIProperty>("UnitShowUIProperty");
    registry.Add<ThroneInfoDialog>("ThroneInfoDialog");
    registry.Add<BarracksInfoDialog>("BarracksInfoDialog");
    registry.Add<UnitInRoom>("UnitInRoom");
    registry.Add<ThroneUpgradeRoomInfo>("ThroneUpgradeRoomInfo");
    registry.Add<RequestResourceRow>("RequestResourceRow");
}

RoomDockerButtonManager& MakeRoomDockerButtonManager(Engine::TemplateLibrary& templates, Engine::GameObject& canvas,
                                                     Engine::Container& container) {
    // The scope must be open before the template is copied, since the components made inside it
    // find their services through this container. It closes on return.
    Engine::InjectionScope scope(container);
    auto& bar = templates.Instantiate("home_ui/action_bar/room_docker_button_manager", canvas);
    // The search takes in inactive objects, because the bar starts hidden. The result is
    // dereferenced at once, so the template has to carry this component.
    return *bar.GetComponentInChildren<RoomDockerButtonManager>(true);
}

}  // namespace Vorn
