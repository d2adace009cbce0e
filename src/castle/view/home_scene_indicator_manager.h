#pragma once
/// The frames and effects of which the home scene has one each: the selected room's frame, the frame of the room
/// under a carried dweller and the upgrade-complete effect. They are moved, shown and hidden, never destroyed.

#include "engine/inject/lifecycle.h"

namespace Vorn {

class RoomView;

class HomeSceneIndicatorManager : public Engine::IInitializable {
public:
    static constexpr float ROOM_SELECTED_OFFSET_Z = -0.02f;
    static constexpr float ROOM_HIGHLIGHT_OFFSET_Z = -0.02f;
    static constexpr float RESOURCE_COLLECTABLE_OFFSET_Z = -0.01f;
    static constexpr float UNIT_INDICATOR_OFFSET_Z = -0.03f;
    static constexpr float UNIT_INDICATOR_HEAD_OFFSET_Y = 0.9f;

    void Initialize() override;
    /// None hides the frame.
    void ShowRoomSelected(RoomView* view);
    void HideRoomSelection();
    void ShowRoomHighlight(RoomView* view);
    void HideRoomHighlight();
    void ShowRoomUpdateParticle(RoomView* view);
    void HideRoomUpdateParticle();
};

}  // namespace Vorn
