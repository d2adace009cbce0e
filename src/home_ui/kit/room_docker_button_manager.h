#pragma once
/// The room action bar: a dialog of buttons under the selected room, each shown when it applies to the room.

#include "app/dialog.h"

namespace Vorn {

class RoomView;

class RoomDockerButtonManager : public Dialog {
public:
    /// Shows the buttons that apply to the room; the selection hides the bar at once before.
    void Show(RoomView& roomView);
    /// Also called when the layout editor closes.
    void OnHideComplete() override;
};

}  // namespace Vorn
