/*
 * Waits for one dweller to become ready and then hangs a single marker on its view, through either
 * a check at start or a subscription, both ending in AddIndicator.
 */
#include "dwellers/view/unit_ready_marker.h"

#include "app/events.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "engine/scene/game_object.h"
#include "kit/view_templates.h"
#include "records/unit_data.h"

namespace Vorn {

template <typename Marker, typename ReadyEvent>
void UnitReadyMarker<Marker, ReadyEvent>::OnStart() {
    if (!_unitView) _unitView = GetComponent<UnitView>();
    if (!_unitView || !_unitView->Data() || !_gameManager->IsNormal()) return;
    if (ReadyNow(*_unitView->Data())) {
        AddIndicator();
        return;
    }
    // The id is copied into the filter, so events naming other dwellers are dropped without
    // touching the view.
    const auto id = _unitView->Data()->id();
    _publisher->Receive<ReadyEvent>()
        .Where([id](const ReadyEvent& event) { return event.unitId == id; })
        .Subscribe([this] { AddIndicator(); })
        .AddTo(_disposables);
}

template <typename Marker, typename ReadyEvent>
void UnitReadyMarker<Marker, ReadyEvent>::AddIndicator() {
    // A second event while the marker stands adds nothing.
    if (_indicator || !_unitView) return;
    _indicator = &InstantiateViewComponent<Marker>(*_assets, *_templates, _container, _markerView, _unitView->Object());
    _unitView->AddStatusIndicator(*_indicator);
}

template <typename Marker, typename ReadyEvent>
void UnitReadyMarker<Marker, ReadyEvent>::OnDestroy() {
    _disposables.Dispose();
}

// The member bodies live in this source file, so a new marker and event pair links only once it is
// instantiated here.
template class UnitReadyMarker<BirthIndicator, UnitReadyToGrowUpEvent>;
template class UnitReadyMarker<PregnantIndicator, UnitReadyToGiveBirthEvent>;

}  // namespace Vorn
