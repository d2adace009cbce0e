#pragma once
/// On the view of a pregnant dweller: shows the pregnant body, and in the player's own castle puts the marker of a
/// child ready to be born over her head once the server has named the child. Main thread.

#include "dwellers/view/unit_ready_marker.h"

namespace Vorn {

class PregnantIndicator;
struct UnitReadyToGiveBirthEvent;

class PregnantUnit : public UnitReadyMarker<PregnantIndicator, UnitReadyToGiveBirthEvent> {
public:
    PregnantUnit() : UnitReadyMarker("PregnantIndicator") {}

protected:
    bool ReadyNow(const UnitData& unit) const override;
    void OnCreate() override;
    void OnStart() override;
    /// Takes the marker down with the pregnancy.
    void OnDestroy() override;

private:
    Engine::Routine RefreshBody();
};

}  // namespace Vorn
