#pragma once
/// Placing a new room: the markers of the cells where it may stand, and the build at the one the player taps. The
/// layout editor shows the same markers for a room it puts back. One per home scene, main thread.

#include <memory>
#include <optional>
#include <vector>

#include "castle/rules/grid_index.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class GridManager;
class LogEvent;
class NotificationCenter;
class Publisher;
class RoomIndicatorView;
class RoomManager;
template <typename T>
class ComponentPool;

/// What a marker stands for: the room to place there and the leftmost cell it would cover. The marker listener
/// reads it on a tap.
class BuildPositionScript : public Engine::Component {
public:
    void SetRoomInfoData(Vorn::RoomSize size, Vorn::RoomType type, GridIndex leftmost);
    Vorn::RoomSize RoomSize() const { return _roomSize; }
    Vorn::RoomType RoomType() const { return _roomType; }
    GridIndex LeftmostIndex() const { return _leftmostIndex; }

private:
    Vorn::RoomSize _roomSize = Vorn::RoomSize::None;
    Vorn::RoomType _roomType = Vorn::RoomType::None;
    GridIndex _leftmostIndex;
};

class BuildManager {
public:
    BuildManager();
    ~BuildManager();

    /// True while the markers of a new room are shown; the room selection and the home screen follow it.
    Engine::ReactiveProperty<bool> IsBuildingNewRoom{false};

    /// The object under which the markers are made, in the home scene the markers' root. It makes the markers' pool,
    /// which lasts as long as the manager.
    void SetMarkerRoot(Engine::GameObject& root);
    /// Null until the scene gives it.
    Engine::GameObject* MarkerRoot() const { return _markerRoot.Get(); }

    /// Shows a marker on every cell where a new room of the type may stand. Logged for analytics in any case.
    void BuildNewRoom(RoomType type);
    /// One marker per cell, sized to the room; false, with a toast, when there is no cell.
    bool ShowRoomPositionSelectors(const std::vector<GridIndex>& cells, RoomType type, RoomSize size);
    void HideRoomPositionSelectors();
    /// The player tapped a marker of a new room: it is built there. The size is the type's own, whatever is given.
    void BuildFinished(RoomSize size, RoomType type, GridIndex leftmost);
    void CancelBuild();
    /// The markers on screen.
    const std::vector<Engine::Ref<RoomIndicatorView>>& GetBuildIndicators() const { return _markers; }

private:
    RoomIndicatorView* RentMarker();

    std::vector<GridIndex> _cells;
    std::vector<Engine::Ref<RoomIndicatorView>> _markers;
    std::unique_ptr<ComponentPool<RoomIndicatorView>> _pool;
    Engine::Ref<RoomIndicatorView> _prototype;
    Engine::Ref<Engine::GameObject> _markerRoot;

    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<GridManager> _gridManager;
    Engine::Inject<NotificationCenter> _notificationCenter;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<Publisher> _publisher;
    // Views made later take their services from the container that made this one.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::InjectOptional<LogEvent> _logEvent;
};

}  // namespace Vorn
