/*
 * Registers the workshop's view components by name and runs the markers that stand over the room.
 * A tap on the claim marker goes to the workshop manager, which announces the built item; the
 * marker catches that announcement during the call and sends the icon flying. Hiding the marker is
 * left to the claim event, so it works the same whichever part of the game made the claim. The
 * count-down view is driven from outside through Set and scales its bar from a full size measured
 * once.
 */
#include "equipment/view/equipment_craft_markers.h"

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/grid_index.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_workshop_room_component.h"
#include "equipment/view/item_icon_views.h"
#include "kit/counter_flight.h"
#include "records/equipment_craft_progress_data.h"
#include "records/item_entry.h"
#include "records/reward_data.h"
#include "records/stored_item_data.h"

namespace Vorn {

// The strings are the keys the types are registered under, separate from the C++ names, so their
// odd spellings have to stay in step with whatever looks them up.
void RegisterEquipmentViewComponents(Engine::ComponentRegistry& registry) {
    registry.Add<EquipmentWorkshopRoomComponet>("EquipmentWorkshopRoomComponet");
    registry.Add<EquipementCraftClaimableIndicator>("EquipementCraftClaimableIndicator");
    registry.Add<EquipmentCraftCountdownView>("EquipmentCraftCountdownView");
    registry.Add<EquipmentCraftInfoView>("EquipmentCraftInfoView");
}

// --- EquipementCraftClaimableIndicator -----------------------------------------------------------------------------

void EquipementCraftClaimableIndicator::Bind(Engine::Fields& fields) {
    HomeSceneObjectIndicator::Bind(fields);
    fields.Link("_equipmentTypeIconRenderer", _equipmentTypeIconRenderer);
    fields.Value("pulseScale", pulseScale);
}

void EquipementCraftClaimableIndicator::OnStart() {
    // Whoever claims the craft, the workshop's dialog included, there is nothing left to tap.
    _publisher->Receive<EquipmentCraftClaimEvent>()
        .Subscribe([self = Engine::Ref<EquipementCraftClaimableIndicator>(this)](const EquipmentCraftClaimEvent&) {
            // The subscription holds a Ref and tests it, so an event that arrives after the marker
            // is gone does nothing.
            if (self) self->Object().SetActive(false);
        })
        .AddTo(_disposables);
}

void EquipementCraftClaimableIndicator::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

void EquipementCraftClaimableIndicator::Trigger() {
    const auto craft = _equipmentWorkshopManager->GetEquipmentCraftData();
    if (!craft) return;
    // The claim announces the item it built; that announcement, not a claim made elsewhere, is what flies.
    std::shared_ptr<StoredItemData> made;
    // Listens just for the length of the claim call. The handler writes to a local variable by
    // reference, so the subscription must be disposed before this method returns.
    auto results = _equipmentWorkshopManager->CraftResults().Subscribe(
        [&made](const std::shared_ptr<StoredItemData>& item) { made = item; });
    _equipmentWorkshopManager->EquipmentCraftClaim(craft);
    results.Dispose();
    // Stays null when the claim announced no item, and then nothing flies.
    if (made) FlyToInventory(*made);
}

// Purely for show, so it gives up quietly without a dialog manager, without equipment in the item
// or without a flight to use; the claim itself stands either way.
void EquipementCraftClaimableIndicator::FlyToInventory(const StoredItemData& item) {
    if (!_dialogManager || !item.item() || !item.item()->equipmentItem()) return;
    auto* flight = ShowFlightToCounters(*_dialogManager.Get());
    if (!flight) return;
    RewardData reward;
    reward.set_rewardType(static_cast<std::int64_t>(RewardType::Equipment));
    reward.set_equipmentReward(item.item()->equipmentItem());
    Engine::GameObject& source = _equipmentTypeIconRenderer->Object();
    // The item is in the inventory already; the flight only shows where it went.
    flight->ShowGetReward(reward, source, false, false);
}

void EquipementCraftClaimableIndicator::Set(EquipmentType equipmentType) {
    _equipmentTypeIconRenderer->SetSprite(_spriteSettings->GetEquipmentTypeIconSprite(equipmentType));
}

void EquipementCraftClaimableIndicator::EquipmentIconAnim(bool on) {
    if (_pulse) {
        // Rewinds to the starting scale before the kill; otherwise the icon would stay at its
        // mid-pulse size and the next pulse would begin from there.
        _pulse->Goto(0.0f);
        _pulse->Kill();
    }
    _pulse = nullptr;
    if (!on) return;
    auto& pulse = _tweener.Add(Engine::Tweens::ScaleLocal(_equipmentTypeIconRenderer->Object(), pulseScale, 1.0f));
    // Endless and back and forth: one second up to pulseScale, one second down again. Only a later
    // call to this method stops it.
    pulse.SetLoops(-1, Engine::LoopType::Yoyo);
    _pulse = pulse;
}

// --- EquipmentCraftCountdownView -----------------------------------------------------------------------------------

void EquipmentCraftCountdownView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_equipmentTypeIconRenderer", _equipmentTypeIconRenderer);
    fields.Link("_progressBar", _progressBar);
    fields.Link("_timeText", _timeText);
}

void EquipmentCraftCountdownView::OnStart() {
    const glm::vec3 at = Transform().LocalPosition();
    // Half the room's width puts the view over its middle: a room 6 cells wide gives x at 3 cell
    // widths. Size is read here alone, so it has to be set before the first frame; z is kept.
    Transform().SetLocalPosition(
        {float(static_cast<int>(Size)) * Constants::GridElementWidth * 0.5f, Constants::GridPositionWalkYOffset, at.z});
    TakeFullSize();
}

// A value may come before the first frame: the seconds tick at the start of a frame.
void EquipmentCraftCountdownView::TakeFullSize() {
    // Measures once, because Set shrinks the same bar. If a bar 200 wide had been cut to 100 and
    // were measured again, 100 would pass for full.
    if (_measured) return;
    _fullSize = _progressBar->SizeDelta();
    _measured = true;
}

void EquipmentCraftCountdownView::Set(const std::string& sprite, std::int64_t secondsLeft, float fractionLeft) {
    // Zero or negative time hides the view and leaves its icon, bar and text as they were; a later
    // positive value shows it again.
    if (secondsLeft <= 0) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (_equipmentTypeIconRenderer->SpriteName() != sprite) {
        _equipmentTypeIconRenderer->SetSprite(sprite);
    }
    TakeFullSize();
    // Worked out from the full width rather than the present one, so repeated calls do not
    // compound: 200 wide at 0.25 gives 50. The fraction is not clamped here, so callers pass 0 to
    // 1.
    _progressBar->SetSizeDelta({_fullSize.x * fractionLeft, _fullSize.y});
    _timeText->SetPlainText(TimeLocalization(*_localization).Get(secondsLeft));
}

// --- EquipmentCraftInfoView ----------------------------------------------------------------------------------------

void EquipmentCraftInfoView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_equipmentIconView", _equipmentIconView);
}

}  // namespace Vorn
