/*
 * Moves and lights the furniture of rooms: scrolling strips, gears, lamps, heaps of stock, wheels,
 * lift doors and flickering lights. Some parts advance every frame in `OnUpdate`, others run as
 * routines that wait between steps, and others react to animator events, stock changes or
 * published events. They mostly work by switching linked objects on and off or by changing local
 * transforms. Links may be empty in a template, so the shared helpers skip a null object.
 * `PropAnimator` connects an animation controller's curves to the parts of a prop.
 */
#include "castle/view/room_decorations.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/room_box.h"
#include "castle/view/world_art.h"
#include "engine/animation/animator.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "kit/room_view.h"
#include "records/enums.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Turn(const Engine::Ref<Engine::GameObject>& object, glm::vec3 degrees) {
    if (!object) return;
    Engine::Transform& transform = object->Transform();
    // Multiplying on the right turns the object about its own axes as they now stand, not about
    // its parent's.
    transform.SetLocalRotation(transform.LocalRotation() * glm::quat(glm::radians(degrees)));
}

// Moves the object by `offset` in its parent's space over `seconds` of game time, landing exactly.
Engine::Routine MoveBy(Engine::Ref<Engine::GameObject> object, glm::vec3 offset, float seconds) {
    // The reference is taken by value because the routine outlives the call. It is tested again
    // after each wait, as the object may be destroyed between frames.
    if (!object) co_return;
    const glm::vec3 start = object->Transform().LocalPosition();
    float passed = 0.0f;
    while (passed < seconds) {
        co_await Engine::NextFrame();
        if (!object) co_return;
        passed += object->World().Time().delta;
        // Placed from `start` each time, so uneven frames add up no error. An offset of 0.5 over 1
        // second stands at 0.2 after 0.4 seconds, and a late last frame is cut to the full offset.
        // `seconds` has to be above 0 for any movement, since the loop is otherwise skipped.
        object->Transform().SetLocalPosition(start + offset * std::min(passed / seconds, 1.0f));
    }
}

}  // namespace

float DecorationRandom::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random); }

// Both ends are included: `Range(5, 7)` gives 5, 6 or 7. `low` must not be above `high`.
int DecorationRandom::Range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

void ScrollingStrip::Bind(Engine::Fields& fields) {
    fields.Sprite("picture", picture);
    fields.Value("size", size);
    fields.Value("tile", tile);
}

void ScrollingStrip::OnCreate() { _texture = _art->Tiled(picture); }

void ScrollingStrip::AppendQuads(std::vector<Engine::Quad>& quads) const {
    Engine::Quad quad;
    quad.world = Transform().LocalToWorld();
    quad.size = size;
    // The strip starts at its object's origin and is centred on it in height.
    quad.pivot = {0.0f, 0.5f};
    // `tile` is the length one repeat covers: a strip 6 long with a tile of 2 shows 3 repeats. A
    // tile of 0 stretches one repeat over the whole length.
    const float repeats = tile > 0.0f ? size.x / tile : 1.0f;
    // Moving both ends by the same offset slides the picture without scaling it; an offset of 0.25
    // with 3 repeats shows 0.25 to 3.25.
    quad.region = {_texture, {offset.x, offset.y}, {offset.x + repeats, offset.y + 1.0f}};
    quads.push_back(quad);
}

void MineRoomController::Bind(Engine::Fields& fields) {
    fields.Link("littleGear", littleGear);
    fields.Link("biggerGear", biggerGear);
    fields.Link("chisel", chisel);
    fields.Links("ores", ores);
    fields.Link("darkBigRedLamp", darkBigRedLamp);
    fields.Link("lightBigRedLamp", lightBigRedLamp);
    fields.Links("darkScreens", darkScreens);
    fields.Links("lightScreens", lightScreens);
    fields.Links("darkLittleLamps", darkLittleLamps);
    fields.Links("lightLittleLamps", lightLittleLamps);
    fields.Links("chains", chains);
    fields.Value("Speed", Speed);
}

void MineRoomController::OnStart() {
    StartRoutine(BlinkLamps());
    StartRoutine(StrikeRock());
    SetShown(darkBigRedLamp, false);
    SetShown(lightBigRedLamp, true);
    // The first ore shows from the start, before the chisel's first stroke has landed.
    ShowOre(0);
    chainSpeed = 0.0f;
}

void MineRoomController::OnUpdate() {
    const float delta = Time().delta;
    // The little gear turns at twice the big one's rate. `Speed` is in degrees a second for each
    // axis.
    Turn(littleGear, Speed * delta * 2.0f);
    Turn(biggerGear, Speed * delta);
    // The chains move a fixed step a frame, as the machine's rhythm does.
    chainSpeed += 0.1f;
    // Despite its name, `chainSpeed` is the distance scrolled so far, in repeats of the picture:
    // ten frames move the chains by one whole repeat.
    for (const auto& chain : chains) {
        if (chain) chain->offset = {chainSpeed, 0.0f};
    }
}

void MineRoomController::ShowOre(int index) {
    // An index outside 0 to 2 is brought to the nearest end, so there is always one ore chosen.
    const int shown = std::clamp(index, 0, 2);
    for (int i = 0; i < int(ores.size()); ++i) SetShown(ores[std::size_t(i)], i == shown);
}

void MineRoomController::Blink(std::vector<Engine::Ref<Engine::GameObject>>& dark,
                               std::vector<Engine::Ref<Engine::GameObject>>& light) {
    for (std::size_t i = 0; i < dark.size(); ++i) {
        // Dark and light are drawn separately, so both can show at once. With the rule below, the
        // light one shows in about three cases of four, and the dark one alone in one of four.
        const bool darkShown = Value() > 0.5f;
        bool lightShown = !(Value() > 0.5f);
        // A screen is never all black.
        if (!darkShown && !lightShown) lightShown = true;
        SetShown(dark[i], darkShown);
        // The lists are paired by index. A dark part without a partner just goes on and off.
        if (i < light.size()) SetShown(light[i], lightShown);
    }
}

Engine::Routine MineRoomController::BlinkLamps() {
    for (;;) {
        Blink(darkScreens, lightScreens);
        Blink(darkLittleLamps, lightLittleLamps);
        // The wait is also what hands control back to the scene; the loop has no end of its own.
        co_await Engine::Seconds(1.0);
    }
}

Engine::Routine MineRoomController::StrikeRock() {
    // One round is a slow push of 1 second, a pause of 0.2, the new ore for 1 second, a quick pull
    // back of 0.2 and a rest of 2, so about 4.4 seconds. The ores go 0, 1, 2 and then 0 again.
    for (int i = 0;; ++i) {
        co_await MoveBy(chisel, {0.0f, 0.0f, 0.5f}, 1.0f);
        co_await Engine::Seconds(0.2);
        ShowOre(i);
        co_await Engine::Seconds(1.0);
        // The exact opposite of the push, so the chisel comes back to where it began. Changing one
        // offset alone would make it wander with each round.
        co_await MoveBy(chisel, {0.0f, 0.0f, -0.5f}, 0.2f);
        // After the third ore the rock face starts again from the first.
        if (i >= 2) i = -1;
        // When `i` has been set to -1, the loop's increment makes it 0 for the next round.
        co_await Engine::Seconds(2.0);
    }
}

void GoldProductionLevel1Controller::Bind(Engine::Fields& fields) {
    fields.Link("goldPile", goldPile);
    fields.Link("goldPiece", goldPiece);
    fields.Link("redLight", redLight);
    fields.Link("greenLight", greenLight);
}

void GoldProductionLevel1Controller::OnStart() {
    _animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>());
    // The animation's events drive everything here, so without an animator the lights and gold
    // stay as the template set them.
    if (!_animator) return;
    _animator->onEvent = [this](const std::string& name) {
        if (name == "Unload") Unload();
        if (name == "CollectGold") CollectGold();
    };
}

void GoldProductionLevel1Controller::SetLights(bool red) {
    redLight->SetActive(red);
    greenLight->SetActive(!red);
}

void GoldProductionLevel1Controller::Unload() {
    SetShown(goldPile, false);
    SetShown(goldPiece, false);
    SetLights(true);
}

// The wait is random, 5, 6 or 7 seconds, and runs as a routine so the animation event returns at
// once.
void GoldProductionLevel1Controller::CollectGold() { StartRoutine(ComeBack(Range(5, 7))); }

Engine::Routine GoldProductionLevel1Controller::ComeBack(int seconds) {
    co_await Engine::Seconds(seconds);
    // The animator is tested again because it may have gone during the wait. The trigger, the gold
    // and the green light go together, undoing what `Unload` did.
    if (_animator) _animator->SetTrigger("MoveBack");
    SetShown(goldPile, true);
    SetShown(goldPiece, true);
    SetLights(false);
}

void ShowMoneyHeap::Bind(Engine::Fields& fields) {
    fields.Link("little", little);
    fields.Link("big", big);
    fields.Link("bigger", bigger);
    fields.Choice("resourceType", resourceType,
                  NamedMembers({ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                ResourceType::Iron}));
}

// Gives 0 for no heap and 1 to 3 for little, big and bigger. With a capacity of 1000, a stock of
// 200 gives 1, 500 gives 2 and 700 gives 3. A stock above capacity counts as full, and a capacity
// of 0 or less gives 3 whatever the stock.
int ShowMoneyHeap::HeapFor(std::int32_t stock, std::int32_t capacity) {
    const float fill = capacity > 0 ? std::clamp(float(stock) / float(capacity), 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return 0;
    if (fill < 0.33f) return 1;
    if (fill < 0.66f) return 2;
    return 3;
}

void ShowMoneyHeap::OnStart() {
    // Hides what the template may have left on until the first pair of amount and capacity
    // arrives.
    SetShown(little, false);
    SetShown(big, false);
    SetShown(bigger, false);
    const ResourceStock& stock = _resourceManager->Stock();
    // Either value can change the heap: a stock of 700 is the bigger heap at a capacity of 1000,
    // but only the big one at 2000, where the fill is 0.35.
    stock.Amount(resourceType)
        .CombineLatest(stock.Capacity(resourceType),
                       [](std::int32_t amount, std::int32_t capacity) { return std::pair(amount, capacity); })
        .Subscribe([this](const std::pair<std::int32_t, std::int32_t>& value) { Show(value.first, value.second); })
        .AddTo(_subscriptions);
}

void ShowMoneyHeap::Show(std::int32_t stock, std::int32_t capacity) {
    const int heap = HeapFor(stock, capacity);
    SetShown(little, heap == 1);
    SetShown(big, heap == 2);
    SetShown(bigger, heap == 3);
}

void WheelRotation::Bind(Engine::Fields& fields) {
    fields.Value("otherRotation", otherRotation);
    fields.Value("Speed", Speed);
}

void WheelRotation::OnStart() {
    _rotation = false;
    if (auto* room = GetComponentInParent<RoomView>()) {
        const auto& units = room->GetUnitsInRoom();
        // A dweller already in slot 0 when the room starts sets the wheel turning without waiting
        // for an event. Later events overwrite this.
        _rotation = std::any_of(units.begin(), units.end(), [](const auto& unit) { return unit->workRoomSlot == 0; });
    }
    // The event names no room: every wheel of the castle follows the one dweller that turns a wheel.
    _publisher->ReceiveOnMainThread<GoToEndPointEvent>()
        .Subscribe([this](const GoToEndPointEvent& event) { _rotation = event.isWheelRotation; })
        .AddTo(_subscriptions);
}

void WheelRotation::OnUpdate() {
    const glm::vec3 step = Speed * Time().delta;
    if (_rotation) Turn(Engine::Ref<Engine::GameObject>(Object()), step);
    // `otherRotation` turns the wheel whether or not anyone works it. With both flags on, the
    // wheel takes two steps a frame and so turns twice as fast.
    if (otherRotation) Turn(Engine::Ref<Engine::GameObject>(Object()), step);
}

void RoomElevatorAnimation::OnStart() {
    _animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>());
}

void RoomElevatorAnimation::SetAnimation_OpenDoor() {
    // Asking again while the doors stand open sets no trigger.
    if (_animator && _animator->CurrentState() != "DoorOpened") _animator->SetTrigger("DoorOpenTrigger");
}

void RoomElevatorAnimation::SetAnimation_CloseDoor() {
    if (_animator && _animator->CurrentState() != "DoorClosedg") _animator->SetTrigger("DoorCloseTrigger");
}

void LightFlick::Bind(Engine::Fields& fields) {
    fields.Value("intensityMin", _intensityMin);
    fields.Value("intensityMax", _intensityMax);
    fields.Value("speed", _speed);
}

// Mixes the two bounds by a random share: bounds of 0.4 and 0.8 with a draw of 0.5 give 0.6.
float LightFlick::NextRandomIntensity() { return _intensityMin + (_intensityMax - _intensityMin) * Value(); }

void LightFlick::OnStart() {
    _light = Engine::Ref<RoomProp>(GetComponent<RoomProp>());
    // Starting from the prop's own opacity avoids a jump in the first frame. The light's strength
    // is the alpha of the prop's colour.
    if (_light) _intensity = _light->colour.a;
    _target = NextRandomIntensity();
    StartRoutine(Flicker());
}

Engine::Routine LightFlick::Flicker() {
    for (;;) {
        // `_speed` is the change of alpha in a second, so the flicker's pace does not depend on
        // the frame rate.
        const float step = _speed * Time().delta;
        // Steps towards the target and lands on it when it is within one step. From 0.5 to 0.8
        // with steps of 0.1 it passes about 0.6 and 0.7. `copysign` gives the step its direction.
        _intensity =
            std::abs(_target - _intensity) <= step ? _target : _intensity + std::copysign(step, _target - _intensity);
        if (_light) _light->colour.a = _intensity;
        // The exact comparison works because the last step assigns the target itself; a sum of
        // steps might never equal it.
        if (_intensity == _target) _target = NextRandomIntensity();
        co_await Engine::NextFrame();
    }
}

}  // namespace Vorn

namespace Vorn {

void PropAnimator::Bind(Engine::Fields& fields) { fields.Value("controller", controller); }

void PropAnimator::OnCreate() {
    auto* animator = GetComponent<Engine::Animator>();
    // Uses an animator the object already has, so a template may bring its own; otherwise one is
    // added.
    if (!animator) animator = &Object().AddComponent<Engine::Animator>();
    const auto machine = _art->Controller(controller);
    // An unknown controller leaves the animator in place but without curves or a machine.
    if (!machine) return;
    Engine::BindPartCurves(*animator, Object(), *machine,
                           [](Engine::GameObject& part, std::string_view channel, float value) {
                               // Receives one channel's value for one part. An angle replaces the
                               // part's whole local rotation with a turn about z, in degrees. x, y
                               // and z each change one coordinate and keep the other two, so
                               // separate curves can share a part.
                               Engine::Transform& transform = part.Transform();
                               if (channel == "angle") return transform.SetLocalEulerAngles({0.0f, 0.0f, value});
                               glm::vec3 position = transform.LocalPosition();
                               if (channel == "x") position.x = value;
                               if (channel == "y") position.y = value;
                               if (channel == "z") position.z = value;
                               transform.SetLocalPosition(position);
                           });
    animator->SetController(machine);
}

}  // namespace Vorn
