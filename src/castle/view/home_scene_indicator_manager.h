#pragma once
/// The frames and effects of which the home scene has one each: the selected room's frame, the frame of the room
/// under a carried dweller and the upgrade-complete effect. They are moved, shown and hidden, never destroyed.

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class RoomIndicatorView;
class RoomUpdateParticle;
class RoomView;

class HomeSceneIndicatorManager : public Engine::IInitializable {
public:
    static constexpr float ROOM_SELECTED_OFFSET_Z = -0.02f;
    static constexpr float ROOM_HIGHLIGHT_OFFSET_Z = -0.02f;
    static constexpr float RESOURCE_COLLECTABLE_OFFSET_Z = -0.01f;
    static constexpr float UNIT_INDICATOR_OFFSET_Z = -0.03f;
    static constexpr float UNIT_INDICATOR_HEAD_OFFSET_Y = 0.9f;

    /// The object under which the frames are made; set before the scene's services initialise.
    void SetRoot(Engine::GameObject& root) { _root = Engine::Ref<Engine::GameObject>(root); }
    void Initialize() override;
    /// None hides the frame.
    void ShowRoomSelected(RoomView* view);
    void HideRoomSelection();
    void ShowRoomHighlight(RoomView* view);
    void HideRoomHighlight();
    void ShowRoomUpdateParticle(RoomView* view);
    void HideRoomUpdateParticle();

    RoomIndicatorView* SelectedFrame() const { return _selected.Get(); }
    RoomIndicatorView* HighlightFrame() const { return _highlight.Get(); }
    RoomUpdateParticle* UpdateParticle() const { return _particle.Get(); }

private:
    Engine::GameObject& Make(const char* view);
    void ShowFrame(RoomIndicatorView& frame, RoomView* view, float offsetZ);

    Engine::Ref<Engine::GameObject> _root;
    Engine::Ref<RoomIndicatorView> _selected;
    Engine::Ref<RoomIndicatorView> _highlight;
    Engine::Ref<RoomUpdateParticle> _particle;
    Engine::Inject<AssetsBinding> _assets;
    Engine::Inject<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
};

}  // namespace Vorn
