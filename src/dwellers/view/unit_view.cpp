/*
 * Ties a dweller's record to its body and keeps what hangs on that body in step with it: the
 * facing, the worn items, the stack of markers and the reward bubble. The skeleton reference comes
 * from outside and is checked before each use, so a view without a built figure still answers,
 * with the origin for a bone. Loading, enabling and adding a marker all lead to
 * SetBubbleIndicator, which decides whether a bubble is due and where it stands, so these may come
 * in any order and repeat. Collecting the bubble clears it from the record, which ends that cycle
 * until a new one arrives.
 */
#include "dwellers/view/unit_view.h"

#include <cmath>

#include "app/settings.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_work_ai.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "equipment/rules/unit_equipment_container.h"
#include "kit/counter_flight.h"
#include "kit/home_scene_camera.h"
#include "kit/home_scene_object_indicator.h"
#include "kit/view_templates.h"
#include "protocol/i_game_service.h"
#include "records/game_resource.h"
#include "records/unit_bubble.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

constexpr float BubbleHeight = 1.1f;
constexpr float BubbleBesideMarkers = 1.2f;
constexpr float BubbleAlone = 0.8f;
constexpr float FocusDepth = -7.0f;
constexpr float FocusSeconds = 0.5f;

}  // namespace

UnitView::UnitView()
    : _defaultEquipmentContainer(std::make_unique<UnitDefaultEquipmentContainer>()),
      _equipmentContainer(std::make_unique<UnitEquipmentContainer>()) {}

UnitView::~UnitView() = default;

// Both item containers get the record before the bubble is tried. On an inactive view the bubble
// step does nothing, and OnEnable tries again once the view is switched on.
void UnitView::Load(std::shared_ptr<UnitData> record) {
    _data = std::move(record);
    _defaultEquipmentContainer->Load(_data);
    _equipmentContainer->Load(_data);
    ShowBubbleIndicator();
}

Engine::SkeletonAnimation* UnitView::Skeleton() const { return skeletonAnimation.Get(); }

void UnitView::SetEquipmentContainer(std::unique_ptr<UnitEquipmentContainer> container) {
    // A null is ignored, so GetEquipmentContainer can dereference without a check. The record is
    // not loaded into the new container here.
    if (container) _equipmentContainer = std::move(container);
}

// The facing is applied after the animations and before the bones are placed, so a flip never lags a frame.
void UnitView::OnStart() { HookSkeleton(); }

// Callable again after the figure is rebuilt: the hook held from last time is taken off first, so
// two never pile up on one figure. Before the figure is initialised it does nothing, and the
// caller has to come back.
void UnitView::HookSkeleton() {
    if (!skeletonAnimation || !skeletonAnimation->IsInitialised()) return;
    if (_hooked && _hooked->IsInitialised()) _hooked->Skeleton().RemoveLocalUpdateHook(_flipHook);
    _hooked = skeletonAnimation;
    // The hook captures this view, so OnDestroy must take it off before the view is gone. It reads
    // the flag at each run, so a motion only has to set FlipSkeletonAnimation.
    _flipHook = skeletonAnimation->Skeleton().AddLocalUpdateHook(
        [this](Engine::Skeleton& skeleton) { skeleton.flipX = FlipSkeletonAnimation; });
}

void UnitView::OnEnable() { ShowBubbleIndicator(); }

void UnitView::OnDestroy() {
    if (_hooked && _hooked->IsInitialised()) _hooked->Skeleton().RemoveLocalUpdateHook(_flipHook);
}

glm::vec3 UnitView::GetBoneLocalPos(std::string_view name) const {
    if (skeletonAnimation && skeletonAnimation->IsInitialised()) {
        if (Engine::Bone* bone = skeletonAnimation->Skeleton().FindBone(name)) {
            // Only the scale of the child object is applied, not its position, so the figure's
            // small depth offset stays out and z is 0. A bone at (1, 4) under a scale of 0.5 gives
            // (0.5, 2, 0).
            const glm::vec3 scale = skeletonAnimation->Object().Transform().LocalScale();
            const glm::vec2 at = bone->WorldPosition();
            return {at.x * scale.x, at.y * scale.y, 0.0f};
        }
    }
    Engine::Log::Error("no bone found for name '{}'.", name);
    return glm::vec3(0.0f);
}

glm::vec3 UnitView::HeadPosWorld() const {
    // Looked up beforehand because GetBoneLocalPos logs an error for a missing bone, and a figure
    // with only "head" is a normal case.
    const bool hasHeadPos =
        skeletonAnimation && skeletonAnimation->IsInitialised() && skeletonAnimation->Skeleton().FindBone("headpos");
    return Transform().TransformPoint(GetBoneLocalPos(hasHeadPos ? "headpos" : "head"));
}

glm::vec3 UnitView::TorsoPosWorld() const { return Transform().TransformPoint(GetBoneLocalPos("torso")); }

void UnitView::AddStatusIndicator(UnitStatusIndicator& indicator) {
    const Engine::Ref<UnitStatusIndicator> added(indicator);
    // Adding the same marker twice keeps one entry, but its height is still worked out anew.
    if (std::find(_indicators.begin(), _indicators.end(), added) == _indicators.end()) _indicators.push_back(added);
    int below = 0;
    // Counts the active markers from the bottom up to the new one, and a hidden one ends the
    // count. With two active markers below, the offset is 3 * 0.9 = 2.7; if the lowest is hidden,
    // the newcomer stands at 0.9.
    for (const auto& entry : _indicators) {
        if (!entry) continue;
        if (entry == added || !entry.Get()->Object().ActiveSelf()) break;
        ++below;
    }
    indicator.unitView = Engine::Ref<UnitView>(*this);
    indicator.posOffset = {0.0f, float(below + 1) * IndicatorSpacing};
    indicator.Object().SetParent(&Object(), false);
    // The bubble is placed again because the new marker may push it further to the side.
    SetBubbleIndicator();
}

void UnitView::RemoveStatusIndicator(UnitStatusIndicator& indicator) {
    const Engine::Ref<UnitStatusIndicator> removed(indicator);
    std::erase(_indicators, removed);
    indicator.Object().Destroy();
    RepackIndicators();
}

// Destroyed markers are dropped first, then the rest get 0.9, 1.8, 2.7 and so on in list order.
// Hidden markers keep a place here.
void UnitView::RepackIndicators() {
    std::erase_if(_indicators, [](const auto& entry) { return !entry; });
    for (std::size_t i = 0; i < _indicators.size(); ++i) {
        _indicators[i].Get()->posOffset = {0.0f, float(i + 1) * IndicatorSpacing};
    }
}

void UnitView::ClaimStatusIndicator(UnitStatusIndicator& indicator) {
    if (indicator.Claim()) RemoveStatusIndicator(indicator);
}

bool UnitView::HasStatusIndicator() const {
    return std::any_of(_indicators.begin(), _indicators.end(), [](const auto& entry) { return bool(entry); });
}

bool UnitView::SetBubbleIndicator() {
    // The test for a record comes before the read of its bubble, so the call holds on a view that
    // is enabled before Load.
    if (World().ActiveScene().Name() != "HomeScene" || !Object().ActiveInHierarchy() || !_data || !_data->bubble()) {
        return false;
    }
    if (!_bubble) {
        auto& bubble = InstantiateViewComponent<Vorn::BubbleIndicator>(*_assetsBinding, *_templates, _container,
                                                                       "bubbleIndicator", Object());
        bubble.unitView = Engine::Ref<UnitView>(*this);
        _bubble = &bubble;
    }
    const bool besideMarkers = std::any_of(_indicators.begin(), _indicators.end(), [](const auto& entry) {
        return entry && entry.Get()->Object().ActiveSelf();
    });
    _bubble->posOffset = {besideMarkers ? BubbleBesideMarkers : BubbleAlone, BubbleHeight};
    return true;
}

void UnitView::ShowBubbleIndicator() {
    if (SetBubbleIndicator()) _bubble->Show();
}

void UnitView::RemoveBubbleIndicator() {
    // A second call ends here, since the record's bubble is cleared below; the reward is paid
    // once.
    if (!_data || !_data->bubble() || !_bubble) return;
    // The stock is credited here and the flight only shows it: a screen without that resource's counter flies
    // nothing, and the reward must arrive all the same.
    if (const auto& resource = _data->bubble()->resource(); resource && _resources) {
        const auto type = static_cast<ResourceType>(resource->type());
        const auto amount = static_cast<std::int32_t>(resource->amount());
        _resources->Stock().AddResource(type, amount);
        if (auto* flight = _dialogManager ? ShowFlightToCounters(*_dialogManager.Get()) : nullptr) {
            flight->ResourceCollected(type, amount, _bubble->Object(), false, false);
        }
    }
    // Must follow the payout, which reads the resource out of this bubble.
    _data->set_bubble(nullptr);
    _gameService->UnitBubbleClicked(_data->id());
    if (auto* work = GetComponent<UnitWorkAI>()) work->InsertionAnimation("lv_up_completed");
    // Hidden last, because the flight above starts from the bubble's object.
    _bubble->Hide();
}

// The pointer joins the marker stack only when it is made; later calls switch the same one on
// again and leave its height alone.
void UnitView::PointToUnitSelf() {
    if (_pointer) {
        _pointer->Object().SetActive(true);
    } else {
        auto& pointer = InstantiateViewComponent<PointToUnitIndicator>(*_assetsBinding, *_templates, _container,
                                                                       "PointToUnitIndicator", Object());
        _pointer = &pointer;
        AddStatusIndicator(pointer);
    }
    _pointer->Hide();
}

void UnitView::CameraFocusUnit() {
    const glm::vec3 torso = TorsoPosWorld();
    if (_camera) _camera->TweenTo({torso.x, torso.y, FocusDepth}, FocusSeconds);
}

}  // namespace Vorn
