#include "dwellers/view/child_unit.h"

#include "app/events.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/view_templates.h"
#include "engine/scene/game_object.h"
#include "home_ui/kit/unit_status_indicators.h"
#include "records/unit_data.h"

namespace Vorn {

void ChildUnit::OnStart() {
    _unitView = GetComponent<UnitView>();
    if (!_unitView || !_unitView->Data() || !_gameManager->IsNormal()) return;
    if (_unitView->Data()->ReadyToGrowUp) {
        AddIndicator();
        return;
    }
    const auto id = _unitView->Data()->id();
    _publisher->Receive<UnitReadyToGrowUpEvent>()
        .Where([id](const UnitReadyToGrowUpEvent& event) { return event.unitId == id; })
        .Subscribe([this] { AddIndicator(); })
        .AddTo(_disposables);
}

void ChildUnit::AddIndicator() {
    if (_indicator || !_unitView) return;
    _indicator = &InstantiateViewComponent<BirthIndicator>(*_assets, *_templates, _container, "BirthIndicator",
                                                           _unitView->Object());
    _unitView->AddStatusIndicator(*_indicator);
}

void ChildUnit::OnDestroy() { _disposables.Dispose(); }

}  // namespace Vorn
