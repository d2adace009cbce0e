/*
 * Gives the castle's markers their touch box and runs the produce marker from touch to stock.
 * CanTrigger decides on touch-down whether a tap may go on; Trigger then empties the room through
 * the production manager, credits the stock and hides or recolours the marker. IsCollectable is
 * the shared test behind the colour, the bobbing and the refusal. The dialog, sound and
 * notification services are optional, and without them the collection still works.
 */
#include "kit/home_scene_object_indicator.h"

#include <algorithm>
#include <cmath>

#include "app/dialog_manager.h"
#include "app/notification_center.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "app/utils.h"
#include "castle/rules/production_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "kit/counter_flight.h"
#include "records/room_data.h"

namespace Vorn {

void HomeSceneObjectIndicator::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("touchSize", touchSize);
    fields.Value("touchCenter", touchCenter);
}

void HomeSceneObjectIndicator::OnCreate() {
    Object().SetLayer(Layers::INDICATOR);
    auto* box = GetComponent<Engine::BoxCollider>();
    // A box already on the object is reused, but its size and centre are overwritten. They are
    // copied once, so later changes to the fields do not reach the collider.
    if (!box) box = &Object().AddComponent<Engine::BoxCollider>();
    box->size = touchSize;
    box->center = touchCenter;
}

glm::vec3 PlaceOnSightLine(glm::vec3 camera, glm::vec3 target, float z) {
    const float depth = target.z - camera.z;
    if (depth == 0.0f) return {camera.x, camera.y, z};
    // t is the share of the way from camera to target at which depth z lies. With the camera at x
    // 0, z -10, the target at x 4, z 0 and a marker depth of -0.03, t is 0.997 and x is 3.988.
    const float t = (z - camera.z) / depth;
    return {camera.x + (target.x - camera.x) * t, camera.y + (target.y - camera.y) * t, z};
}

void ResourceCollectableIndicator::Bind(Engine::Fields& fields) {
    HomeSceneObjectIndicator::Bind(fields);
    fields.Link("_resourceIconRenderer", _resourceIconRenderer);
    fields.Link("_frameRenderer", _frameRenderer);
    fields.Colour("_fullColor", _fullColor);
    fields.Colour("_notFullColor", _notFullColor);
}

bool ResourceCollectableIndicator::IsCollectable() const {
    if (!Object().ActiveInHierarchy()) return false;
    const auto room = _roomManager->GetRoom(RoomId);
    if (!room || !room->productionHolding()) return true;
    const auto type = static_cast<ResourceType>(static_cast<std::int32_t>(room->productionHolding()->resourceType()));
    const auto& stock = _resourceManager->Stock();
    // One free unit is enough, whatever the room holds: 99 of 100 passes, 100 of 100 does not.
    return stock.ResourceAmount(type) < stock.ResourceCapacity(type);
}

void ResourceCollectableIndicator::Set(bool /*full*/, ResourceType type) {
    _resourceIconRenderer->SetSprite(_spriteSettings->GetResourceIconSprite(type));
    // The colour is a snapshot, so Set must be called again after the stock changes. An inactive
    // marker gets _fullColor, because IsCollectable is false for it.
    _frameRenderer->SetColour(IsCollectable() ? _notFullColor : _fullColor);
}

void ResourceCollectableIndicator::OnStart() {
    // Whether the icon bobs is decided once, at start, from the stock at that moment.
    if (!IsCollectable()) return;
    auto& icon = _resourceIconRenderer->Object();
    auto& shake = _tweener.Add(Engine::Tweens::ShakeLocal(icon, {0.0f, 0.25f, 0.0f}, 1.0f));
    shake.SetEase(Engine::Ease::InExpo).SetLoops(-1, Engine::LoopType::Yoyo).SetUnscaled();
    _shake = shake;
}

// Both deltas are passed on because the bobbing is set to unscaled time.
void ResourceCollectableIndicator::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

bool ResourceCollectableIndicator::CanTrigger() {
    if (IsCollectable()) return true;
    // Refusing has side effects, a sound and a message, so this is no query to poll every frame.
    StorageFull();
    if (_notification) _notification->MessageKey("storage_full");
    return false;
}

void ResourceCollectableIndicator::Trigger() {
    std::int32_t collected = 0;
    ResourceType type = ResourceType::None;
    // Collect fills in the amount and the type and tells whether the room is now empty. A room
    // that still holds produce keeps its marker, recoloured against the updated stock.
    const bool emptied = _productionManager->Collect(RoomId, collected, type);
    // What was taken lands in the stock at once, so that the frame below already shows whether the store is full.
    if (collected > 0) Credit(type, collected);
    if (emptied) {
        Object().SetActive(false);
    } else {
        Set(false, type);
    }
    Play(collected > 0 ? "collectResource" : "storageFull");
}

void ResourceCollectableIndicator::Credit(ResourceType type, std::int32_t collected) {
    // The stock is credited here, not by the flight: a screen without that resource's counter flies nothing, and
    // what the room handed over must arrive all the same.
    _resourceManager->Stock().AddResource(type, collected);
    // A null flight skips only the animation; the stock has already been credited.
    if (auto* flight = FlightToCounters()) {
        Engine::GameObject& source = _resourceIconRenderer->Object();
        flight->ResourceCollected(type, collected, source, false, false);
    }
}

ICounterFlight* ResourceCollectableIndicator::FlightToCounters() const {
    return _dialogManager ? ShowFlightToCounters(*_dialogManager.Get()) : nullptr;
}

void ResourceCollectableIndicator::StorageFull() const { Play("storageFull"); }

void ResourceCollectableIndicator::Play(const char* slot) const {
    if (!_soundSettings || !_soundManager) return;
    const auto& clip = _soundSettings->Clip(slot);
    // An empty clip name leaves the slot silent.
    if (!clip.empty()) _soundManager->PlaySound(clip);
}

}  // namespace Vorn
