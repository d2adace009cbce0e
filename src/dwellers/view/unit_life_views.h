#pragma once
/// What the dwellers' views ask of the behaviours that show a dweller's life on screen: the pregnancy and
/// childhood behaviours on a view, and the dialog that greets a grown-up. The scene binds one when it has them;
/// without one the dwellers walk and work all the same.

namespace Vorn {

class UnitView;

class UnitLifeViews {
public:
    virtual ~UnitLifeViews() = default;

    virtual void AttachPregnancy(UnitView& mother) = 0;
    /// Takes the pregnancy behaviour off; false when the view had none.
    virtual bool DetachPregnancy(UnitView& mother) = 0;
    virtual void AttachChildhood(UnitView& child) = 0;
    /// The dialog shown once a child has grown up, with its new body.
    virtual void ShowGrownUp(UnitView& adult) = 0;
};

}  // namespace Vorn
