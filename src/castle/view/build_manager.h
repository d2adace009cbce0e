#pragma once
/// Placing a new room: the markers of the cells where it may stand, and the build at the one the player taps.

#include "engine/inject/lifecycle.h"
#include "engine/reactive/reactive_property.h"
#include "records/enums.h"

namespace Vorn {

class BuildManager : public Engine::IInitializable {
public:
    /// True while the markers of a new room are shown; the room selection and the home screen follow it.
    Engine::ReactiveProperty<bool> IsBuildingNewRoom{false};

    void Initialize() override;
    void BuildNewRoom(RoomType type);
    void CancelBuild();
};

}  // namespace Vorn
