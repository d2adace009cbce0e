/*
 * Keeps two views over the workshop room in step with one craft record, `_craft`. Published craft
 * events, and the slot read once at start, feed that record; a started craft also subscribes to
 * the manager's countdown stream, which drives the bar and hands over to the marker when it ends.
 * Running and Finished are derived from the record on demand, so the edit-mode handler can restore
 * the right view without any state of its own. The views are made before any subscription, because
 * the handlers write to them.
 */
#include "equipment/view/equipment_workshop_room_component.h"

#include <string>

#include "app/events.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/room_hooks.h"
#include "castle/view/room_indicator_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_craft_markers.h"
#include "kit/home_screen.h"
#include "kit/room_view.h"
#include "kit/view_templates.h"
#include "records/data_helper.h"
#include "records/equipment_craft_progress_data.h"
#include "records/server_equipment_config.h"

namespace Vorn {

namespace {

// In front of the room, so that the marker is hit before the room is.
constexpr float InFront = -0.01f;

// Falls back to UnknownEquipment when the configuration has no entry for the craft's equipment id,
// so callers need no null check.
EquipmentType KindOf(const EquipmentCraftProgressData& craft) {
    const auto definition = DataHelper::EquipmentData().GetEquipment(craft.equipmentId());
    return definition ? static_cast<EquipmentType>(definition->equipmentType()) : EquipmentType::UnknownEquipment;
}

}  // namespace

void EquipmentWorkshopRoomComponet::OnStart() {
    auto& marker = MakeView("EquipmentCraftClaimableView");
    _marker = marker.GetComponent<EquipementCraftClaimableIndicator>();
    if (auto* frame = marker.GetComponent<RoomIndicatorView>()) frame->SetSize(View().Size());
    auto& countdown = MakeView("EquipmentCraftCountdownView");
    _countdown = countdown.GetComponent<EquipmentCraftCountdownView>();
    if (_countdown) _countdown->Size = View().Size();

    // A slot that is already filled reaches the handlers inside this call, so both views have to
    // exist by now. In any other mode `_craft` stays null, Running and Finished are both false,
    // and the edit-mode handler hides both views.
    if (_gameManager->IsNormal()) FollowCrafts();
    if (_homeUIController) {
        _homeUIController->IsEditMode.Subscribe([this](bool editing) { OnEditMode(editing); }).AddTo(_disposables);
    }
}

void EquipmentWorkshopRoomComponet::OnDestroy() {
    // The subscriptions capture `this`, so they have to end before the component goes away.
    _disposables.Dispose();
    _craft = nullptr;
}

Engine::GameObject& EquipmentWorkshopRoomComponet::MakeView(const char* name) {
    auto& made = InstantiateView(*_assetsBinding, *_templates, _container, name, Object());
    // The view takes the room's world position plus the small step forward, and starts hidden
    // until a handler shows it.
    made.Transform().SetPosition(View().Transform().Position() + glm::vec3(0.0f, 0.0f, InFront));
    made.SetActive(false);
    return made;
}

void EquipmentWorkshopRoomComponet::FollowCrafts() {
    _publisher->Receive<EquipmentCraftEvent>()
        .Subscribe([this](const EquipmentCraftEvent& event) { OnEquipmentCraft(event.CraftProgressData); })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftCompleteEvent>()
        .Subscribe([this](const EquipmentCraftCompleteEvent& event) {
            // The record is stored first because CompleteEquipmentCraft takes no argument and
            // reads `_craft`.
            _craft = event.CraftProgressData;
            CompleteEquipmentCraft();
        })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftDirectlyEvent>()
        .Subscribe(
            [this](const EquipmentCraftDirectlyEvent& event) { OnEquipmentCraftDirectly(event.CraftProgressData); })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftClaimEvent>().Subscribe([this] { _craft = nullptr; }).AddTo(_disposables);

    const auto slot = _equipmentWorkshopManager->GetEquipmentCraftData();
    if (!slot) return;
    if (slot->crafting()) {
        OnEquipmentCraft(slot);
    } else {
        _craft = slot;
        CompleteEquipmentCraft();
    }
}

// A craft whose time ran out while the game was closed keeps its crafting flag but has no timer: its stream ends at
// once and it shows as finished.
bool EquipmentWorkshopRoomComponet::Running() const {
    // Both conditions are needed: the flag alone stays set on an expired craft, and the manager's
    // timer alone says nothing about which record is on show here.
    return _craft && _craft->crafting() && _equipmentWorkshopManager->IsEquipmentCrafting(_craft->equipmentId());
}

bool EquipmentWorkshopRoomComponet::Finished() const { return _craft && !Running(); }

void EquipmentWorkshopRoomComponet::OnEquipmentCraft(const std::shared_ptr<EquipmentCraftProgressData>& craft) {
    // Stored before the early return, so a null or finished record still replaces the previous one
    // and Running and Finished answer for it.
    _craft = craft;
    if (!craft || !craft->crafting()) return;
    // The sprite name is looked up once and copied into the callback, which goes on running after
    // this method has returned.
    const std::string sprite = _spriteSettings->GetEquipmentTypeIconSprite(KindOf(*craft));
    // The first second shows the bar, so it never shows empty.
    _equipmentWorkshopManager->GetCraftingObservable(craft->equipmentId())
        .Subscribe(
            [this, sprite](const EquipmentWorkshopManager::Countdown& left) {
                if (!_countdown) return;
                _countdown->Set(sprite, left.first, left.second);
                // Comes after Set, so that a tick arriving while the layout editor is open leaves
                // the bar hidden.
                if (Editing()) ShowCountdown(false);
            },
            nullptr, [this] { CompleteEquipmentCraft(); })
        .AddTo(_disposables);
}

void EquipmentWorkshopRoomComponet::CompleteEquipmentCraft() {
    // The end of the countdown stream and the complete event can both lead here for the same
    // craft; a second pass just sets the same state again. With no record there is nothing to
    // mark.
    if (!_craft || TutorialPointsAtARoom()) return;
    ShowCountdown(false);
    ShowMarker(!Editing());
    if (!_marker) return;
    _marker->EquipmentIconAnim(!Editing());
    _marker->Set(KindOf(*_craft));
}

void EquipmentWorkshopRoomComponet::OnEquipmentCraftDirectly(const std::shared_ptr<EquipmentCraftProgressData>& craft) {
    _craft = craft;
    ShowCountdown(false);
    ShowMarker(false);
}

void EquipmentWorkshopRoomComponet::OnEditMode(bool editing) {
    if (TutorialPointsAtARoom()) return;
    // Finished and Running exclude each other, so at most one of the two views is shown; with no
    // craft both are false and both views go off.
    const bool marker = !editing && Finished();
    ShowMarker(marker);
    if (_marker) _marker->EquipmentIconAnim(marker);
    ShowCountdown(!editing && Running());
}

bool EquipmentWorkshopRoomComponet::Editing() const {
    return _homeUIController && _homeUIController->IsEditMode.Value();
}

bool EquipmentWorkshopRoomComponet::TutorialPointsAtARoom() const { return _tutorial && _tutorial->PointsAtARoom(); }

void EquipmentWorkshopRoomComponet::ShowMarker(bool shown) {
    if (_marker) _marker->Object().SetActive(shown);
}

void EquipmentWorkshopRoomComponet::ShowCountdown(bool shown) {
    if (_countdown) _countdown->Object().SetActive(shown);
}

}  // namespace Vorn
