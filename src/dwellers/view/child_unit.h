#pragma once
/// On the view of a child: in the player's own castle, puts the grow-up marker over its head once the server allows
/// the child to grow up. Claiming the marker removes this behaviour. Main thread.

#include "dwellers/view/unit_ready_marker.h"

namespace Vorn {

class BirthIndicator;
struct UnitReadyToGrowUpEvent;

class ChildUnit : public UnitReadyMarker<BirthIndicator, UnitReadyToGrowUpEvent> {
public:
    ChildUnit() : UnitReadyMarker("BirthIndicator") {}

protected:
    bool ReadyNow(const UnitData& unit) const override;
};

}  // namespace Vorn
