#pragma once
/// The runtime actions of a tutorial step that guide in the castle itself: pointing at a room, walking the player
/// through a room's upgrade button by button, showing how to drag a dweller into a room, and pointing at a dweller.
/// They move the home camera, show the arrow, the drag hand and the speech bubble through the overlay, and work in
/// the home scene only.

#include <memory>

#include "tutorial/rules/base_tutorial_action.h"

namespace Vorn {

class TutorialViewController;

/// The action of a castle kind (ShowArrowRoom, ForceUpgradeRoom, ShowDragUnit, ShowArrowUnit,
/// ShowArrowUnitInRoom); null for any other kind.
std::shared_ptr<BaseTutorialAction> CreateRoomAction(TutorialActionType type, TutorialViewController& overlay);

}  // namespace Vorn
