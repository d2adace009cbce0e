#pragma once
/// Asks before diamonds finish a room's upgrade or a dweller's training. The caller prices the time left and
/// charges in its own confirm action; the dialog closes only when that action answers true.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "kit/room_dialog_base.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class Label;
}  // namespace Vorn::Engine

namespace Vorn {

class UnitData;

class DiamondConfirmDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "DiamondConfirmDialog";

    void Bind(Engine::Fields& fields) override;

    void SetInfo(SpendDiamondType spendType, std::int32_t needDiamond, std::function<bool()> onConfirm);
    void SetInfo(SpendDiamondType spendType, std::int32_t needDiamond, std::shared_ptr<UnitData> unit,
                 std::function<bool(const std::shared_ptr<UnitData>&)> onConfirm);

    SpendDiamondType SpendType() const { return m_spendDiamondType; }

protected:
    void OnCreate() override;

private:
    void Fill(SpendDiamondType spendType, std::int32_t needDiamond);
    void Confirm();

    SpendDiamondType m_spendDiamondType = SpendDiamondType::SpeedUpRoomUpgrade;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Label> diamondText;
    Engine::Ref<LocalizedLabel> descriptionText;
    Engine::Ref<LocalizedLabel> buttonText;
    std::function<bool()> _onConfirm;
};

}  // namespace Vorn
