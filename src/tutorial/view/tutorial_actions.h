#pragma once
/// The runtime actions of a tutorial step that guide through the interface: the speech bubble, the arrow on a named
/// button or on an entry of a list, the forced scroll and the wait for a won mission, with the factory that makes
/// each kind from its definition.

#include <memory>

#include "tutorial/rules/base_tutorial_action.h"

namespace Vorn {

class TutorialViewController;

/// The runtime action of the definition's kind, never none: a kind the app does not know completes at once.
std::shared_ptr<BaseTutorialAction> CreateTutorialAction(const std::shared_ptr<TutorialAction>& definition,
                                                         TutorialViewController& overlay, bool disableInput,
                                                         bool shadowNeeded);

}  // namespace Vorn
