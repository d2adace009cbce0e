#pragma once
/// The home scene's rooms on screen: one RoomView per room of the castle shown, built once start-up is ready and kept
/// in step with the room events (built, upgraded, completed, cancelled, merged). It holds the selection and commits a
/// layout edited in the layout editor. One per home scene, main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "app/initializable_disposable_object.h"
#include "castle/rules/grid_index.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "home_ui/rules/home_camera_rules.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class BuildManager;
class CastleBuilder;
class GameBootstrap;
class GameManager;
class GridManager;
class HomeSceneCamera;
class HomeSceneIndicatorManager;
class IDwellerPlaces;
class IHomeScreen;
class IRoomActionBar;
class Publisher;
class RoomData;
class RoomManager;
class RoomSettings;
class RoomView;
class SoundSettings;

class RoomViewManager : public InitializableDisposableObject {
public:
    /// The object under which the room views are made.
    void SetRoomRoot(Engine::GameObject& root);

    RoomView* GetRoomView(std::int64_t roomId) const;
    const std::map<std::int64_t, Engine::Ref<RoomView>>& GetAllRoomViews() const { return _roomViews; }
    RoomView* GetSelectedRoomView() const;
    void SelectRoomView(RoomView* view);
    void SelectRoomView(std::int64_t roomId);
    void SelectNoRoom();
    /// Commits an edited layout. Entries whose cell did not change are taken out of `changes`.
    void SaveChangedRoomLayout(std::map<RoomView*, GridIndex>& changes);

    void Dispose() override;

    /// Columns and floors of the grid for the shown rooms: the throne level's size, grown to hold the farthest room.
    static glm::ivec2 CastleGridSize(glm::ivec2 base, const std::vector<std::shared_ptr<RoomData>>& rooms,
                                     const RoomSettings& settings);

    /// Where the room's front lies on the castle plane.
    static HomeBox RoomBox(const RoomView& view);

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void Init();
    /// Where the rooms on screen lie on the castle plane; empty with none.
    HomeBox RoomsExtent() const;
    /// Null, logged, for a record that names no known type and size, or cells outside the castle or taken.
    RoomView* CreateRoomView(const std::shared_ptr<RoomData>& record);
    bool IsEditMode() const;
    /// The own rooms, or the visited castle's.
    std::vector<std::shared_ptr<RoomData>> ShownRooms() const;
    void OnRoomBuild(const std::shared_ptr<RoomData>& record);
    void OnRoomUpgradeComplete(const std::shared_ptr<RoomData>& record);
    void ResetGridSize();
    void UpgradeRoom(RoomView& view);
    void CreateUpgradingView(RoomView& view);
    void OnRoomLink(const std::shared_ptr<RoomData>& linkedRoom,
                    const std::vector<std::shared_ptr<RoomData>>& oldRooms);

    std::map<std::int64_t, Engine::Ref<RoomView>> _roomViews;
    Engine::Ref<RoomView> _selected;
    Engine::CompositeDisposable _overlaySubscriptions;
    Engine::Ref<Engine::GameObject> _roomRoot;

    Engine::Inject<GridManager> _gridManager;
    Engine::Inject<RoomSettings> _roomSettings;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<Engine::Container> _container;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<HomeSceneIndicatorManager> _indicatorManager;
    Engine::Inject<HomeSceneCamera> _camera;
    // The home screen's parts that a scene may lack, as a visit or a test's scene does.
    Engine::InjectOptional<IRoomActionBar> _dockerButtons;
    Engine::Inject<CastleBuilder> _castleBuilder;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameManager> _gameManager;
    Engine::InjectOptional<IHomeScreen> _homeUIController;
    Engine::InjectOptional<BuildManager> _buildManager;
    Engine::InjectOptional<IDwellerPlaces> _dwellers;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<SoundSettings> _soundSettings;
};

}  // namespace Vorn
