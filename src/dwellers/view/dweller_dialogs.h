#pragma once
/// The dialogs about one dweller that the home screen opens. The dwellers' views lie beneath the screen, so they ask
/// for them through this; the scene binds it to the screen.

namespace Vorn {

class UnitView;

class IDwellerDialogs {
public:
    virtual ~IDwellerDialogs() = default;

    /// The card of a tapped dweller, and of a tapped child.
    virtual void ShowUnitInfoDialog(UnitView& unitView) = 0;
    virtual void ShowBabyInfoDialog(UnitView& unitView) = 0;
    /// The birth of the mother's child, which happens as the dialog shows.
    virtual void ShowUnitGiveBirthDialog(UnitView& mother) = 0;
};

}  // namespace Vorn
