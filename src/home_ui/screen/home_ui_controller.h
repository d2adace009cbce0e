#pragma once
/// The home screen: its buttons, counters and markers over the castle, and the layout editor's mode, which hides
/// all of it. Main thread.

#include "engine/reactive/reactive_property.h"
#include "engine/scene/component.h"

namespace Vorn {

class HomeUIController : public Engine::Component {
public:
    /// True while the layout editor is open; a subscriber hears the current value at once.
    Engine::ReactiveProperty<bool> IsEditMode{false};

    void InEditMode();
    /// Leaves the layout editor and finishes hiding the room action bar.
    void ExitEditMode();
    /// Shows the home screen outside the layout editor and hides it inside.
    void ShowOrConceal();
};

}  // namespace Vorn
