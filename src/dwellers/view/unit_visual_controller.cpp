/*
 * Dresses a dweller's skeleton from its record, starts its resting animation, and switches the
 * dwellers' object off while the edit-mode flag is on.
 */
#include "dwellers/view/unit_visual_controller.h"

#include "dwellers/view/skeletion_extension.h"
#include "dwellers/view/unit_view.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "kit/home_screen.h"

namespace Vorn {

void UnitVisualController::RefreshSkin() {
    auto* skeleton = GetComponentInChildren<Engine::SkeletonAnimation>(true);
    auto* view = GetComponent<UnitView>();
    // A view without its record, or a skeleton not yet initialised, leaves the look unchanged, so
    // the caller has to ask again later.
    if (!skeleton || !skeleton->IsInitialised() || !view || !view->Data()) return;
    SkeletionExtension::RefreshSkin(skeleton->Skeleton(), *view->Data(), ShowWeapon);
}

void UnitVisualController::LoadDefaultAnimation() {
    auto* view = GetComponent<UnitView>();
    if (!view || !view->Skeleton() || !view->Skeleton()->IsInitialised()) return;
    view->Skeleton()->Tracks().SetAnimation(0, _defaultAnimation, true);
}

void UnitViewsIsShow::OnStart() {
    if (!_homeUIController) return;
    _homeUIController->IsEditMode.Subscribe([this](bool editing) { Object().SetActive(!editing); })
        .AddTo(_subscriptions);
}

// The subscribed callback captures this component, so it must not outlive it.
void UnitViewsIsShow::OnDestroy() { _subscriptions.Dispose(); }

}  // namespace Vorn
