/*
 * Offers the cells where a room may stand as pooled markers and turns the chosen one into a build.
 * SetMarkerRoot has to come first, since it makes the pool from which markers are rented.
 * BuildNewRoom asks the grid for the cells and has a marker placed on each; BuildFinished or
 * CancelBuild later returns the markers to the pool and clears IsBuildingNewRoom.
 */
#include "castle/view/build_manager.h"

#include "app/component_pool.h"
#include "app/events.h"
#include "app/log_event.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_indicator_view.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"

namespace Vorn {

namespace {

// A marker lies just in front of the cell it offers, so it is drawn and hit before the castle behind it.
constexpr float MarkerOffsetZ = -0.001f;

}  // namespace

void BuildPositionScript::SetRoomInfoData(Vorn::RoomSize size, Vorn::RoomType type, GridIndex leftmost) {
    _roomSize = size;
    _roomType = type;
    _leftmostIndex = leftmost;
}

BuildManager::BuildManager() = default;
BuildManager::~BuildManager() = default;

void BuildManager::SetMarkerRoot(Engine::GameObject& root) {
    // Markers from an earlier root are forgotten rather than returned, because the pool they came
    // from is about to be replaced.
    _markers.clear();
    _markerRoot = &root;
    std::optional<Engine::InjectionScope> scope;
    // While the scope is open, components made from the template take their services from the
    // container that made this manager.
    if (_container) scope.emplace(*_container);
    auto& prototype = _templates->Instantiate(_assetsBinding->views.at("RoomBuildPosView"), root);
    // The prototype is never shown itself; it is the model handed to the pool.
    prototype.SetActive(false);
    _prototype = prototype.GetComponent<RoomIndicatorView>();
    if (!_prototype) {
        Engine::Log::Error("BuildManager: the build marker template has no RoomIndicatorView");
        return;
    }
    _pool = std::make_unique<ComponentPool<RoomIndicatorView>>(*_templates, *_prototype, _container, &root);
}

void BuildManager::BuildNewRoom(RoomType type) {
    const RoomSize size = _roomManager->Catalogue().GetRoomSize(type, 0);
    _cells = _gridManager->GetPossibleBuildingIndices(size);
    // The flag is raised only once a marker is on screen, so a castle without space shows the
    // toast and does not enter the building state.
    if (ShowRoomPositionSelectors(_cells, type, size)) IsBuildingNewRoom.SetValue(true);
    if (_logEvent) _logEvent->Log("room_build", "room_type", ToString(type));
}

bool BuildManager::ShowRoomPositionSelectors(const std::vector<GridIndex>& cells, RoomType type, RoomSize size) {
    if (size == RoomSize::None) {
        Engine::Log::Error("RoomSize is 0");
        return false;
    }
    if (cells.empty()) {
        _notificationCenter->MessageKey("no_space_available");
        return false;
    }
    for (const GridIndex cell : cells) {
        RoomIndicatorView* marker = RentMarker();
        // When no marker can be rented, those already on screen still count as success; the result
        // is false only if there are none.
        if (!marker) return !_markers.empty();
        marker->SetSize(size);
        glm::vec3 position = _gridManager->GetWorldPositionFromGridIndex(cell);
        position.z += MarkerOffsetZ;
        marker->Transform().SetPosition(position);
        // The marker keeps the grid cell itself, so a tap does not have to be converted back from
        // a world position that includes the offset in z.
        if (auto* script = marker->GetComponent<BuildPositionScript>()) script->SetRoomInfoData(size, type, cell);
        _markers.emplace_back(marker);
    }
    return true;
}

RoomIndicatorView* BuildManager::RentMarker() {
    if (!_pool) {
        Engine::Log::Error("BuildManager: no marker root was given");
        return nullptr;
    }
    return _pool->Rent();
}

void BuildManager::HideRoomPositionSelectors() {
    // Markers of a scene that has ended are gone with it; only those still there go back to the pool.
    for (const auto& marker : _markers) {
        if (marker && _pool) _pool->Return(*marker);
    }
    _markers.clear();
}

void BuildManager::BuildFinished(RoomSize, RoomType type, GridIndex leftmost) {
    // The markers go and the flag falls before the build is tried, so placement ends even when the
    // stock turns out too small.
    HideRoomPositionSelectors();
    IsBuildingNewRoom.SetValue(false);
    if (type == RoomType::ElixirProduction) _publisher->Publish(ShowElixirResourceEvent{true});
    if (type == RoomType::LumberProduction) _publisher->Publish(ShowLumberResourceEvent{true});
    // The stock may have fallen since the menu was left: nothing is built then, and the player is told why.
    if (!_roomManager->CreateNewRoom(type, leftmost)) _notificationCenter->MessageKey("not_enough_resource");
}

void BuildManager::CancelBuild() {
    HideRoomPositionSelectors();
    IsBuildingNewRoom.SetValue(false);
}

}  // namespace Vorn
