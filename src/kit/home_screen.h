#pragma once
/// The home screen as the views beneath it see it: its edit mode, the marks a touch leaves on it, and the layout
/// editor it opens. The screen itself lies above every feature's views; the scene binds these to it.

#include <glm/vec2.hpp>

#include "engine/reactive/reactive_property.h"

namespace Vorn {

class IHomeScreen {
public:
    virtual ~IHomeScreen() = default;

    /// True while the layout editor is open; a subscriber hears the current value at once.
    Engine::ReactiveProperty<bool> IsEditMode{false};

    /// A long press on a room: the marker shows, and unless it is interrupted its fill drains over 50 frames and
    /// the layout editor opens. A press outside the screen's middle band does nothing.
    virtual void ShowCompilePatternImage(glm::vec2 pos) = 0;
    /// A drag or a selection interrupts the press.
    virtual void StopDiminish() = 0;
    /// Leaves the layout editor and finishes hiding the room action bar.
    virtual void ExitEditMode() = 0;
    /// Shows the home screen outside the layout editor and hides it inside.
    virtual void ShowOrConceal() = 0;
    /// The burst where a marker over the castle was touched, at a screen position.
    virtual void StartStarIEnumerator(glm::vec2 pos) = 0;
    /// Today's login reward was claimed: its button stops asking for attention.
    virtual void ReLoadDailyLoginRedDot() = 0;
};

/// The castle's layout editor, as the home screen opens it.
class ILayoutEditor {
public:
    virtual ~ILayoutEditor() = default;
    /// Shows the editor's own panel outside the home screen, or hides it.
    virtual void ShowOrConceal() = 0;
    /// Copies the castle's layout into the editor.
    virtual void Init() = 0;
};

}  // namespace Vorn
