/*
 * Shows a diamond price with its question and runs the caller's action when the button is tapped.
 * Both SetInfo overloads reduce their callback to one bool() function, so Confirm needs a single
 * path.
 */
#include "kit/diamond_confirm_dialog.h"

#include "app/localized_label.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Vorn {

void DiamondConfirmDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("confirmButton", confirmButton);
    fields.Link("diamondText", diamondText);
    fields.Link("descriptionText", descriptionText);
    fields.Link("buttonText", buttonText);
}

void DiamondConfirmDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    confirmButton->OnClick().Add([this] { Confirm(); });
}

void DiamondConfirmDialog::SetInfo(SpendDiamondType spendType, std::int32_t needDiamond,
                                   std::function<bool()> onConfirm) {
    Fill(spendType, needDiamond);
    _onConfirm = std::move(onConfirm);
}

void DiamondConfirmDialog::SetInfo(SpendDiamondType spendType, std::int32_t needDiamond, std::shared_ptr<UnitData> unit,
                                   std::function<bool(const std::shared_ptr<UnitData>&)> onConfirm) {
    Fill(spendType, needDiamond);
    // The closure shares ownership of the unit until the action is replaced. An empty callback
    // answers false, which leaves the dialog open.
    _onConfirm = [unit = std::move(unit), onConfirm = std::move(onConfirm)] { return onConfirm && onConfirm(unit); };
}

void DiamondConfirmDialog::Fill(SpendDiamondType spendType, std::int32_t needDiamond) {
    m_spendDiamondType = spendType;
    diamondText->SetText(std::to_string(needDiamond));
    // The old action is dropped here, so SetInfo must store the new one after Fill, not before.
    _onConfirm = nullptr;
    std::string_view description, button;
    switch (spendType) {
        case SpendDiamondType::SpeedUpTrain:
            description = "confirm_training_speedup";
            button = "ok";
            break;
        case SpendDiamondType::SpeedUpRoomUpgrade:
            description = "confirm_room_speedup";
            button = "upgrade";
            break;
        default: return;
    }
    descriptionText->SetTextByKey(std::string(description));
    buttonText->SetTextByKey(std::string(button));
}

// Only a fully shown dialog answers, so a second tap during the fade never pays twice.
void DiamondConfirmDialog::Confirm() {
    if (!IsShown() || !_onConfirm) return;
    // A copy is run, so the function stays alive even if the action calls SetInfo and replaces
    // _onConfirm.
    const auto action = _onConfirm;
    if (action()) Hide();
}

}  // namespace Vorn
