/*
 * Registers the tutorial's view components with the engine's registry, tying a C++ type to the
 * string it is looked up by. A type can be renamed freely, but its string has to stay the one that
 * the templates use.
 */
#include "tutorial/view/tutorial_components.h"

#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "tutorial/view/tutorial_bubble.h"
#include "tutorial/view/tutorial_drag_hand.h"
#include "tutorial/view/tutorial_view_controller.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {

void RegisterTutorialComponents(Engine::ComponentRegistry& registry) {
    registry.Add<TutorialViewController>("TutorialViewController");
    registry.Add<TutorialViewInputFilter>("TutorialViewInputFilter");
    registry.Add<TutorialClickCatcher>("TutorialClickCatcher");
    registry.Add<TutorialBubble>("TutorialBubble");
    registry.Add<TutorialBubbleInfo>("TutorialBubbleInfo");
    registry.Add<TutorialInfoTextView>("TutorialInfoTextView");
    registry.Add<TutorialDragHand>("TutorialDragHand");
}

}  // namespace Vorn
