#include "dwellers/view/pregnant_unit.h"

#include "app/events.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_visual_controller.h"
#include "dwellers/view/view_templates.h"
#include "engine/scene/game_object.h"
#include "home_ui/kit/unit_status_indicators.h"
#include "records/unit_data.h"

namespace Vorn {

void PregnantUnit::OnCreate() { _unitView = GetComponent<UnitView>(); }

void PregnantUnit::OnStart() {
    StartRoutine(RefreshBody());
    if (!_unitView || !_unitView->Data() || !_gameManager->IsNormal()) return;
    if (_unitView->Data()->PregnantBaby) {
        AddIndicator();
        return;
    }
    const auto id = _unitView->Data()->id();
    _publisher->Receive<UnitReadyToGiveBirthEvent>()
        .Where([id](const UnitReadyToGiveBirthEvent& event) { return event.unitId == id; })
        .Subscribe([this] { AddIndicator(); })
        .AddTo(_disposables);
}

Engine::Routine PregnantUnit::RefreshBody() {
    co_await Engine::Seconds(0.6f);
    if (!_unitView) co_return;
    if (auto* visual = _unitView->GetComponent<UnitVisualController>()) visual->RefreshSkin();
}

void PregnantUnit::AddIndicator() {
    if (_indicator || !_unitView) return;
    _indicator = &InstantiateViewComponent<PregnantIndicator>(*_assets, *_templates, _container, "PregnantIndicator",
                                                              _unitView->Object());
    _unitView->AddStatusIndicator(*_indicator);
}

void PregnantUnit::OnDestroy() {
    _disposables.Dispose();
    if (_indicator) {
        if (_unitView) {
            _unitView->RemoveStatusIndicator(*_indicator);
        } else {
            _indicator->Object().Destroy();
        }
    }
    _indicator = nullptr;
}

}  // namespace Vorn
