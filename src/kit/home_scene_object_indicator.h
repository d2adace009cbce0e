#pragma once
/// The tappable markers of the home scene, over dwellers and over rooms. The indicator listener finds them with a ray
/// on the "Indicator" layer, asks CanTrigger on touch-down and calls Trigger on a click.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class UiImage;
}

namespace Vorn {

class DialogManager;
class HomeSceneCamera;
class ICounterFlight;
class NotificationCenter;
class ProductionManager;
class ResourceManager;
class RoomManager;
class SoundManager;
class SoundSettings;
class SpriteSettings;
class UnitView;

class HomeSceneObjectIndicator : public Engine::Component {
public:
    /// What a tap does.
    virtual void Trigger() = 0;
    virtual bool CanTrigger() { return true; }
    void Bind(Engine::Fields& fields) override;

protected:
    /// Puts the marker on the "Indicator" layer, with its touch box.
    void OnCreate() override;

private:
    /// The touch box in world units, centred on the marker's object.
    glm::vec3 touchSize{1.0f, 1.0f, 0.1f};
    glm::vec3 touchCenter{0.0f};
};

/// Where a marker at depth `z` stands so that, seen from the camera at `camera`, it covers `target`: on the line
/// from the camera to the target. A target at the camera's own depth leaves the marker where the camera looks.
glm::vec3 PlaceOnSightLine(glm::vec3 camera, glm::vec3 target, float z);

/// A marker over a dweller's head that follows it whatever the camera does. A tap is a claim through the dweller view.
class UnitStatusIndicator : public HomeSceneObjectIndicator {
public:
    /// The depth at which every dweller marker stands, just in front of the castle.
    static constexpr float Depth = -0.03f;

    void Trigger() override;
    /// True when the dweller view may take the marker away and destroy it.
    virtual bool Claim() = 0;

    Engine::Ref<UnitView> unitView;
    /// From the head, set by the dweller view as it stacks its markers.
    glm::vec2 posOffset{0.0f};

protected:
    /// Follows the head after the dwellers have moved in the frame.
    void OnLateUpdate() override;

private:
    Engine::InjectOptional<HomeSceneCamera> _camera;
};

/// The produce marker of a production room in the player's own castle. While the stock has room for the produce
/// its icon bobs; over a full store it stays still and a tap only says so.
class ResourceCollectableIndicator : public HomeSceneObjectIndicator {
public:
    std::int64_t RoomId = 0;

    void Bind(Engine::Fields& fields) override;
    /// Shows the resource's icon and colours the frame by whether the room can be collected now; the colour follows
    /// the stock, not `full`.
    void Set(bool full, ResourceType type);
    /// The stock has room for what the room holds (a room or holding that is gone counts as collectable), and the
    /// marker is on screen.
    bool IsCollectable() const;
    bool CanTrigger() override;
    void Trigger() override;
    bool IsShaking() const { return static_cast<bool>(_shake); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Into the stock, with icons flying to the counters where the scene has them.
    void Credit(ResourceType type, std::int32_t collected);
    ICounterFlight* FlightToCounters() const;
    void StorageFull() const;
    void Play(const char* slot) const;

    Engine::Ref<Engine::UiImage> _resourceIconRenderer;
    Engine::Ref<Engine::UiImage> _frameRenderer;
    glm::vec4 _fullColor{1.0f, 0.35f, 0.3f, 1.0f};
    glm::vec4 _notFullColor{1.0f};
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _shake;

    Engine::Inject<ProductionManager> _productionManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<DialogManager> _dialogManager;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<SoundManager> _soundManager;
    Engine::InjectOptional<NotificationCenter> _notification;
};

/// The tip over an empty training room: a tap on it is taken, with the touch's star, and does nothing more.
class TrainingTipsIndicator : public HomeSceneObjectIndicator {
public:
    std::int64_t RoomId = 0;
    void Trigger() override {}
};

}  // namespace Vorn
