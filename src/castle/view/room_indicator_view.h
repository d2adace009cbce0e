#pragma once
/// A flat frame laid over a room, sized to its width: the selection, the highlight under a carried dweller, a free
/// build position, a shade in the layout editor, a production room's collect marker. With a box collider on its
/// object it can be touched.

#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn {

class RoomIndicatorView : public Engine::Component {
public:
    /// Covers the room from its lower-left corner: 2 units a cell wide, 4 high.
    void SetSize(RoomSize size);
};

}  // namespace Vorn
