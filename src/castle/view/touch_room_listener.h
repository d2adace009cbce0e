#pragma once
/// The rooms' and the markers' places in the home touch chain. A tap on a room selects it (a second tap on the
/// selected room zooms the camera on it); a tap on a marker that can be used now triggers it. Drags go on to the
/// camera, so a drag that starts on a room or a marker pans.

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "kit/home_input_controller.h"

namespace Vorn::Engine {
class World;
}

namespace Vorn {

class BuildManager;
class HomeSceneCamera;
class HomeSceneObjectIndicator;
class IHomeScreen;
class ITutorialActions;
class RoomView;
class RoomViewManager;

class TouchRoomListener : public HomeInputController::TapListener {
public:
    /// The screen, the placement and the tutorial may be absent, as in a test's scene.
    TouchRoomListener(Engine::World& world, HomeSceneCamera& camera, RoomViewManager& rooms, IHomeScreen* screen,
                      const BuildManager* building, const ITutorialActions* tutorial = nullptr);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Room; }
    bool OnTouch(glm::vec2 pos) override;
    /// A long press on a room keeps it and starts the fill that opens the layout editor, unless a new room is being
    /// placed; the press still ends as a tap or a drag.
    bool OnLongTouch(glm::vec2 pos) override;
    /// Interrupts the fill; the drag goes on to the camera.
    bool OnDrag(glm::vec2) override;
    void OnClick(glm::vec2 pos) override;
    /// Interrupts the fill too: a lost press, such as one a second finger turns into a pinch, opens nothing.
    void OnCancel() override;
    void Reset() override;

    /// Selects the room as a tap would; the tutorial focuses a room through it.
    void SelectedRoom(RoomView* roomView);

private:
    Engine::World& _world;
    HomeSceneCamera& _camera;
    RoomViewManager& _rooms;
    IHomeScreen* _screen;
    const BuildManager* _building;
    /// While the tutorial points at a dweller, a tap on a room selects nothing; while it points at a room, a long
    /// press on one opens no editor.
    const ITutorialActions* _tutorial;
    bool _touching = false;
    Engine::Ref<RoomView> _touchRoom;
};

class TouchIndicatorListener : public HomeInputController::TapListener {
public:
    TouchIndicatorListener(Engine::World& world, HomeSceneCamera& camera, IHomeScreen* screen);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Indicator; }
    /// Takes the press, with a burst of stars at the finger, when it lands on a marker that can be used now; asking
    /// may show why one cannot.
    bool OnTouch(glm::vec2 pos) override;
    void OnClick(glm::vec2 pos) override;
    void Reset() override;

private:
    Engine::World& _world;
    HomeSceneCamera& _camera;
    IHomeScreen* _screen;
    bool _touching = false;
    Engine::Ref<HomeSceneObjectIndicator> _indicator;
};

/// The first object of the layers under a point of the screen, seen through the home camera; null for none.
Engine::GameObject* HomeObjectAt(Engine::World& world, const HomeSceneCamera& camera, glm::vec2 pos,
                                 std::uint32_t layers);

}  // namespace Vorn
