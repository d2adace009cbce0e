#pragma once
/// The home scene's behaviours of a dweller's life, as the dwellers' views ask for them: the pregnant body and its
/// marker, the child's wait to grow up, and the dialog that greets a grown-up. One per home scene.

#include "dwellers/view/unit_life_views.h"
#include "engine/inject/inject.h"

namespace Vorn {

class DialogManager;

class DwellerLifeViews final : public UnitLifeViews {
public:
    void AttachPregnancy(UnitView& mother) override;
    bool DetachPregnancy(UnitView& mother) override;
    void AttachChildhood(UnitView& child) override;
    void ShowGrownUp(UnitView& adult) override;

private:
    /// Where the behaviours added to views find their services: the container this was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::InjectOptional<DialogManager> _dialogManager;
};

}  // namespace Vorn
