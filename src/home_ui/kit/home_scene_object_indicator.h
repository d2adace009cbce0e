#pragma once
/// The tappable markers of the home scene, over dwellers and over rooms. The indicator listener finds them with a ray
/// on the "Indicator" layer, asks CanTrigger on touch-down and calls Trigger on a click.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn {

class UnitView;

class HomeSceneObjectIndicator : public Engine::Component {
public:
    /// What a tap does.
    virtual void Trigger() = 0;
    virtual bool CanTrigger() { return true; }

protected:
    /// Puts the marker on the "Indicator" layer.
    void OnCreate() override;
};

/// A marker over a dweller's head that follows it whatever the camera does. A tap is a claim through the dweller view.
class UnitStatusIndicator : public HomeSceneObjectIndicator {
public:
    void Trigger() override;
    /// True when the dweller view may take the marker away and destroy it.
    virtual bool Claim() = 0;

    Engine::Ref<UnitView> unitView;
    /// From the head, set by the dweller view as it stacks its markers.
    glm::vec2 posOffset{0.0f};
};

/// The produce marker of a production room in the player's own castle.
class ResourceCollectableIndicator : public HomeSceneObjectIndicator {
public:
    std::int64_t RoomId = 0;

    /// Shows the resource's icon and colours the frame by whether the room can be collected now.
    void Set(bool full, ResourceType type);
    bool CanTrigger() override;
    void Trigger() override;
};

}  // namespace Vorn
