#pragma once
/// The small animated things some rooms carry: a mine's machinery, the gold mine's cart, the heaps of a storage
/// room, turning wheels, lift doors and flickering lights. None of them changes the game; each runs by itself from
/// its first frame with the settings its template gives it.

#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/render/world_view.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Animator;
class GameObject;
class Texture;
}  // namespace Vorn::Engine

namespace Vorn {

class Publisher;
class ResourceManager;
class RoomProp;
class WorldArt;

/// The decorations' chance, in one place so that a test can make it repeatable.
class DecorationRandom {
public:
    void Seed(std::uint32_t seed) { _random.seed(seed); }
    /// Uniform in [0, 1].
    float Value();
    /// Uniform among low..high, both included.
    int Range(int low, int high);

private:
    std::mt19937 _random{Engine::NewRandomSeed()};
};

/// A strip of a tiling picture whose picture can slide along it, as a chain running over its wheels.
class ScrollingStrip : public Engine::WorldDrawable {
public:
    void Bind(Engine::Fields& fields) override;
    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

    std::string picture;
    /// World units; the picture repeats once per `tile` units along the strip.
    glm::vec2 size{1.0f, 0.2f};
    float tile = 0.5f;
    /// In repeats of the picture.
    glm::vec2 offset{0.0f};

private:
    void OnCreate() override;

    const Engine::Texture* _texture = nullptr;
    Engine::Inject<WorldArt> _art;
};

/// A mine at work: two gears turning, a chisel striking the rock face and the ore it uncovers changing, lamps and
/// screens blinking, chains running.
class MineRoomController : public Engine::Component, public DecorationRandom {
public:
    void Bind(Engine::Fields& fields) override;

    Engine::Ref<Engine::GameObject> littleGear;
    Engine::Ref<Engine::GameObject> biggerGear;
    Engine::Ref<Engine::GameObject> chisel;
    std::vector<Engine::Ref<Engine::GameObject>> ores;
    Engine::Ref<Engine::GameObject> darkBigRedLamp;
    Engine::Ref<Engine::GameObject> lightBigRedLamp;
    /// Paired by index, the dark with the light.
    std::vector<Engine::Ref<Engine::GameObject>> darkScreens;
    std::vector<Engine::Ref<Engine::GameObject>> lightScreens;
    std::vector<Engine::Ref<Engine::GameObject>> darkLittleLamps;
    std::vector<Engine::Ref<Engine::GameObject>> lightLittleLamps;
    std::vector<Engine::Ref<ScrollingStrip>> chains;
    /// Degrees a second about each axis.
    glm::vec3 Speed{0.0f, 0.0f, 60.0f};
    float chainSpeed = 0.0f;

    /// The ore shown: 0 for the first alone, 1 for the second, 2 and beyond for the third.
    void ShowOre(int index);

private:
    void OnStart() override;
    void OnUpdate() override;
    Engine::Routine BlinkLamps();
    Engine::Routine StrikeRock();
    void Blink(std::vector<Engine::Ref<Engine::GameObject>>& dark, std::vector<Engine::Ref<Engine::GameObject>>& light);
};

/// The gold mine's cart, driven by its animation's events: it is unloaded, then after a few seconds comes back full.
class GoldProductionLevel1Controller : public Engine::Component, public DecorationRandom {
public:
    void Bind(Engine::Fields& fields) override;

    /// The cart is emptied: no gold on it, the red light on.
    void Unload();
    /// After 5 to 7 whole seconds the cart is sent back, full, the green light on.
    void CollectGold();

    Engine::Ref<Engine::GameObject> goldPile;
    Engine::Ref<Engine::GameObject> goldPiece;
    Engine::Ref<Engine::GameObject> redLight;
    Engine::Ref<Engine::GameObject> greenLight;

private:
    void OnStart() override;
    Engine::Routine ComeBack(int seconds);
    void SetLights(bool red);

    Engine::Ref<Engine::Animator> _animator;
};

/// The heap in a storage room, as large as the stock is full: none when empty, then little, big and bigger.
class ShowMoneyHeap : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Which heap shows for a stock and capacity: 0 none, 1 little, 2 big, 3 bigger. No capacity counts as full.
    static int HeapFor(std::int32_t stock, std::int32_t capacity);

    Engine::Ref<Engine::GameObject> little;
    Engine::Ref<Engine::GameObject> big;
    Engine::Ref<Engine::GameObject> bigger;
    ResourceType resourceType = ResourceType::Gold;

private:
    void OnStart() override;
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Show(std::int32_t stock, std::int32_t capacity);

    Engine::CompositeDisposable _subscriptions;
    Engine::Inject<ResourceManager> _resourceManager;
};

/// A wheel that turns while the dweller of its room's first place works at it, or always.
class WheelRotation : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    bool otherRotation = false;
    glm::vec3 Speed{0.0f, 0.0f, -90.0f};
    bool IsRotating() const { return _rotation; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

    bool _rotation = false;
    Engine::CompositeDisposable _subscriptions;
    Engine::Inject<Publisher> _publisher;
};

/// A lift's doors, opened and closed by its animation.
class RoomElevatorAnimation : public Engine::Component {
public:
    void SetAnimation_OpenDoor();
    void SetAnimation_CloseDoor();

private:
    void OnStart() override;

    Engine::Ref<Engine::Animator> _animator;
};

/// A flame's light: its strength drifts towards a new random target whenever it reaches the last one.
class LightFlick : public Engine::Component, public DecorationRandom {
public:
    void Bind(Engine::Fields& fields) override;
    float NextRandomIntensity();
    float Intensity() const { return _intensity; }

    float _intensityMin = 0.6f;
    float _intensityMax = 1.0f;
    float _speed = 1.0f;

private:
    void OnStart() override;
    Engine::Routine Flicker();

    float _intensity = 1.0f;
    float _target = 1.0f;
    Engine::Ref<RoomProp> _light;
};

}  // namespace Vorn

namespace Vorn {

/// Plays a state machine of content/animators/ on an Animator of the same object. Its curves move the object's
/// children: a curve named "Cart.x" sets the local x of the child "Cart" (x, y and z of the position, "angle" the turn
/// about z in degrees).
class PropAnimator : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    std::string controller;

private:
    void OnCreate() override;

    Engine::Inject<WorldArt> _art;
};

}  // namespace Vorn
