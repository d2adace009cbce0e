/*
 * Adds the pregnancy and childhood behaviours to dwellers' views, takes the pregnancy off again,
 * and opens the grown-up dialog.
 */
#include "dwellers/view/dweller_life_views.h"

#include "app/dialog_manager.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/pregnant_unit.h"
#include "dwellers/view/unit_view.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"

namespace Vorn {
namespace {

// Attaching twice is harmless: a view that already has the behaviour keeps it and gets no second
// one.
template <typename Behaviour>
void Attach(UnitView& view, Engine::Container* container) {
    if (view.GetComponent<Behaviour>()) return;
    if (!container) {
        view.Object().AddComponent<Behaviour>();
        return;
    }
    // The scope must be open while the component is constructed, since that is when its injected
    // members look for their container.
    Engine::InjectionScope scope(*container);
    view.Object().AddComponent<Behaviour>();
}

}  // namespace

void DwellerLifeViews::AttachPregnancy(UnitView& mother) { Attach<PregnantUnit>(mother, _container); }

bool DwellerLifeViews::DetachPregnancy(UnitView& mother) {
    auto* pregnancy = mother.GetComponent<PregnantUnit>();
    if (!pregnancy) return false;
    pregnancy->DestroyNow();
    return true;
}

void DwellerLifeViews::AttachChildhood(UnitView& child) { Attach<ChildUnit>(child, _container); }

void DwellerLifeViews::ShowGrownUp(UnitView& adult) {
    if (!_dialogManager) return;
    if (auto* dialog = _dialogManager->GetDialog<UnitGrownUpDialog>()) {
        // Init comes first so that the dialog appears with this dweller already drawn.
        dialog->Init(adult);
        _dialogManager->ShowDialog(dialog);
    }
}

}  // namespace Vorn
