/*
 * Supplies the pregnancy side of UnitReadyMarker: the record's PregnantBaby decides readiness, a
 * delayed routine refreshes the skin, and destruction takes the indicator down.
 */
#include "dwellers/view/pregnant_unit.h"

#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/scene/game_object.h"
#include "records/unit_data.h"

namespace Vorn {

bool PregnantUnit::ReadyNow(const UnitData& unit) const { return unit.PregnantBaby != nullptr; }

void PregnantUnit::OnCreate() { _unitView = GetComponent<UnitView>(); }

void PregnantUnit::OnStart() {
    StartRoutine(RefreshBody());
    UnitReadyMarker::OnStart();
}

Engine::Routine PregnantUnit::RefreshBody() {
    // The view and its visual controller are checked after the wait, not before it, since they are
    // needed only then.
    co_await Engine::Seconds(0.6f);
    if (!_unitView) co_return;
    if (auto* visual = _unitView->GetComponent<UnitVisualController>()) visual->RefreshSkin();
}

void PregnantUnit::OnDestroy() {
    UnitReadyMarker::OnDestroy();
    if (_indicator) {
        // With no view left to remove the indicator, its object is destroyed directly.
        if (_unitView) {
            _unitView->RemoveStatusIndicator(*_indicator);
        } else {
            _indicator->Object().Destroy();
        }
    }
    _indicator = nullptr;
}

}  // namespace Vorn
