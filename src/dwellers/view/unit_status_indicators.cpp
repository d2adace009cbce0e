/*
 * Gives the tappable markers their effect and keeps markers placed between camera and head. A tap
 * enters through Trigger, which hands the marker to its dweller view; Claim does the marker's work
 * and answers whether the view should take it away. Markers that their owner removes answer false.
 * Those that announce themselves at start read the dweller's id from unitView, so it must be set
 * by then or nothing is published.
 */
#include "dwellers/view/unit_status_indicators.h"

#include "app/events.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/room_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/dweller_dialogs.h"
#include "dwellers/view/training_room_component.h"
#include "dwellers/view/unit_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "kit/home_scene_camera.h"
#include "kit/tip_flags.h"
#include "records/unit_data.h"

namespace Vorn {

void UnitStatusIndicator::Trigger() {
    if (unitView) unitView->ClaimStatusIndicator(*this);
}

void UnitStatusIndicator::OnLateUpdate() {
    if (!unitView || !_camera) return;
    // posOffset shifts the point in x and y and leaves the head's z as it is.
    const glm::vec3 head = unitView->HeadPosWorld() + glm::vec3(posOffset, 0.0f);
    Transform().SetPosition(PlaceOnSightLine(_camera->Position(), head, Depth));
}

void PointToUnitIndicator::Hide() {
    // Stopping the running wait restarts the count: a second call two seconds in hides the arrow
    // at five seconds, not three. An inactive arrow starts no routine.
    if (_hiding.IsRunning()) _hiding.Stop();
    if (IsActiveAndEnabled()) _hiding = StartRoutine(HideLater());
}

Engine::Routine PointToUnitIndicator::HideLater() {
    co_await Engine::Seconds(3.0f);
    Object().SetActive(false);
}

void TrainingReadyIndicator::Bind(Engine::Fields& fields) {
    UnitStatusIndicator::Bind(fields);
    fields.Link("_trainIconRenderer", _trainIconRenderer);
}

void TrainingReadyIndicator::SetUnit(std::shared_ptr<UnitData> unit) {
    _unit = std::move(unit);
    if (_unit) _trainIconRenderer->SetSprite(_unitStatSettings->GetTrainingIcon(_unit->TrainingStat()));
}

void TrainingReadyIndicator::OnStart() {
    if (unitView && unitView->Data() && _publisher) _publisher->Publish(TrainfinishEvent{unitView->Data()->id()});
}

bool TrainingReadyIndicator::Claim() {
    if (TrainingRoom && _unit) TrainingRoom->CompleteTraining(_unit);
    return false;
}

void PregnantIndicator::OnStart() {
    if (unitView && unitView->Data() && _publisher) _publisher->Publish(HaveBadyEvent{unitView->Data()->id()});
}

bool PregnantIndicator::Claim() {
    if (!unitView) return false;
    // The limit is strict: with room for 50, a count of 49 opens the birth and 50 shows the
    // message. Claim answers false either way, so the tap can be repeated once there is space.
    if (_unitManager->GetUnitCount() < _roomManager->MaxUnitCount.Value()) {
        if (auto* screen = _homeUIController.Get()) screen->ShowUnitGiveBirthDialog(*unitView);
        // The tip about a coming baby has served its turn.
        if (_preferences) RetireTip(*_preferences.Get(), SystemTipsType::havebady);
    } else if (_notification) {
        _notification->MessageKey("reach_dweller_limit", 2.0f);
    }
    return false;
}

bool BirthIndicator::Claim() {
    if (!unitView || !unitView->Data()) return true;
    const auto unit = unitView->Data();
    // The record changes before the event goes out, so subscribers already read a grown-up.
    unit->SetIsGrownUp(true);
    if (auto* child = unitView->GetComponent<ChildUnit>()) child->Destroy();
    if (_publisher) _publisher->Publish(UnitGrownUpEvent{unit});
    return true;
}

void BubbleIndicator::Bind(Engine::Fields& fields) {
    UnitStatusIndicator::Bind(fields);
    fields.Link("_trainIconRenderer", _trainIconRenderer);
}

void BubbleIndicator::OnEnable() {
    UnitStatusIndicator::OnEnable();
    _emoticon = _spriteSettings->GetBiaoQingSprite(_random);
    // An empty name leaves the sprite from the last time in place.
    if (!_emoticon.empty()) _trainIconRenderer->SetSprite(_emoticon);
}

void BubbleIndicator::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

void BubbleIndicator::Show() {
    Object().SetActive(true);
    if (_grow) return;
    // A shrink left running would switch the object off on completing, in the middle of the new
    // growth.
    if (_shrink) _shrink->Kill();
    Transform().SetLocalScale(glm::vec3(0.0f));
    _grow = _tweener.Add(Engine::Tweens::ScaleLocal(Object(), glm::vec3(1.0f), 1.0f));
}

void BubbleIndicator::Hide() {
    if (_grow) _grow->Kill();
    if (!Object().ActiveSelf()) return;
    auto& shrink = _tweener.Add(Engine::Tweens::ScaleLocal(Object(), glm::vec3(0.3f), 0.3f));
    shrink.OnComplete([this] { Object().SetActive(false); });
    _shrink = shrink;
}

void BubbleIndicator::OnNotice(std::string_view notice) {
    if (notice == "Show") Show();
    if (notice == "Hide") Hide();
}

bool BubbleIndicator::Claim() {
    if (unitView) unitView->RemoveBubbleIndicator();
    return false;
}

}  // namespace Vorn
