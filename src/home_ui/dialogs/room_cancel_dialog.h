#pragma once
/// Asks before an upgrade is thrown away. Nothing is refunded.

#include <string_view>

#include "engine/core/ref.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class Button;
}

namespace Vorn {

class DialogManager;

class RoomCancelDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "RoomCancelDialog";

    void Bind(Engine::Fields& fields) override;

private:
    void OnCreate() override;
    void CancelUpgrade();

    Engine::Ref<Engine::Button> cancelButton;
    Engine::Inject<DialogManager> _dialogManager;
};

}  // namespace Vorn
