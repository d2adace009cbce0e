/*
 * Fills a card tile from the player's card and the workshop's rules, and keeps its selected state.
 * `Init` stores the card, looks up its equipment and hands over to `RefreshLayer`, which redraws
 * the tile from the stored state and runs again on selecting and deselecting. The button handlers
 * from `OnStart` read `_card` when clicked, so they follow the latest `Init`. Selecting moves the
 * tile among its siblings, and cancelling or disabling puts it back.
 */
#include "equipment/view/equipment_card_list_item_view.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/localized_label.h"
#include "app/shared_widgets.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_card_craft_dialog.h"
#include "equipment/view/equipment_card_upgrade_dialog.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/server_equipment_config.h"

namespace Vorn {

void EquipmentCardListItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_cardIcon", _cardIcon);
    fields.Link("_progress", _progress);
    fields.Link("progress_green", progress_green);
    fields.Link("_progressText", _progressText);
    fields.Link("_newImage", _newImage);
    fields.Link("_selectedImage", _selectedImage);
    fields.Link("image_upgradeTips", image_upgradeTips);
    fields.Link("_clickAction", _clickAction);
    fields.Link("selectObject", selectObject);
    fields.Link("progressObject", progressObject);
    fields.Link("button_checkInfo", button_checkInfo);
    fields.Link("button_upgrade", button_upgrade);
    fields.Link("button_make", button_make);
}

void EquipmentCardListItemView::OnStart() {
    button_checkInfo->OnClick().Add([this] { OpenUpgrade(true); });
    button_upgrade->OnClick().Add([this] {
        if (!_equipmentWorkshopManager->IsCardMaxLevel(*_card)) OpenUpgrade(false);
    });
    button_make->OnClick().Add([this] {
        auto* dialog = _dialogManager->GetDialog<EquipmentCardCraftDialog>();
        // Without the dialog the click does nothing. `Init` comes first because the dialog must
        // have its card by the time it is shown.
        if (!dialog) return;
        dialog->Init(_card);
        _dialogManager->ShowDialog(dialog);
    });
}

void EquipmentCardListItemView::OpenUpgrade(bool checkInfo) {
    auto* dialog = _dialogManager->GetDialog<EquipmentCardUpgradeDialog>();
    if (!dialog) return;
    dialog->Init(_card, checkInfo);
    _dialogManager->ShowDialog(dialog);
}

void EquipmentCardListItemView::OnUpdate() { _hintPulse.Update(Time().delta, Time().unscaledDelta); }

// Ends the pulse and the selection, so a disabled tile gives its borrowed place among the siblings
// back.
void EquipmentCardListItemView::OnDisable() {
    _hintPulse.Set(*image_upgradeTips, false);
    if (selectState) SelectItemCancle();
}

void EquipmentCardListItemView::Init(std::shared_ptr<EquipmentCardData> card, std::int32_t row,
                                     ClickActionHandler clickAction) {
    _card = std::move(card);
    indexV = row;
    _onClick = std::move(clickAction);
    _hintPulse.Set(*image_upgradeTips, false);
    _equipment = _card ? DataHelper::EquipmentData().GetEquipment(_card->equipmentId()) : nullptr;
    if (!_equipment) {
        Engine::Log::Error(" equipment not found. id : {}", _card ? _card->equipmentId() : 0);
        return;
    }
    progress_green->Object().SetActive(false);
    // Assigned rather than added, so filling the tile again replaces the tap handler instead of
    // stacking a second one.
    _clickAction->onClick = [this] { SelectItem(); };
    RefreshLayer();
}

void EquipmentCardListItemView::RefreshLayer() {
    if (!_card || !_equipment) return;
    selectObject->SetActive(selectState);
    progressObject->SetActive(!selectState);
    _cardIcon->Init(*_equipment, _card->level());
    // The highest level is handled first and returns, because the code below asks what level + 1
    // costs.
    if (_equipmentWorkshopManager->IsCardMaxLevel(*_card)) {
        _progress->SetFillAmount(1.0f);
        _progressText->SetTextByKey("max_level");
        SetOperationButtons(false);
        image_upgradeTips->SetActive(false);
        _hintPulse.Set(*image_upgradeTips, false);
        return;
    }
    const std::int64_t needed =
        _equipmentWorkshopManager->GetCardUpgradeDataLevelAmount(_card->equipmentId(), _card->level() + 1);
    _progressText->SetText(std::to_string(_card->amount()) + "/" + std::to_string(needed));
    // 3 copies of 4 fill 0.75; 12 of 10 are held at 1 while the text still reads 12/10. A
    // requirement of 0 or less counts as met, which also avoids dividing by zero.
    const float fill =
        needed > 0 ? std::clamp(static_cast<float>(_card->amount()) / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f;
    _progress->SetFillAmount(fill);
    const bool enough = fill >= 1.0f;
    image_upgradeTips->SetActive(enough);
    SetOperationButtons(enough);
    _hintPulse.Set(*image_upgradeTips, enough);
}

bool EquipmentCardListItemView::GetUpgradeState() const {
    return _card && _card->amount() >= _equipmentWorkshopManager->GetCardUpgradeDataLevelAmount(_card->equipmentId(),
                                                                                                _card->level() + 1);
}

// Only a selected tile shows buttons, so `SelectItem` must set `selectState` before it refreshes.
// CheckInfo and Upgrade exclude each other. Make turns grey while the workshop holds craft data,
// read at the moment of the refresh.
void EquipmentCardListItemView::SetOperationButtons(bool upgrade) {
    if (!selectState) return;
    button_make->Object().SetActive(true);
    button_checkInfo->Object().SetActive(!upgrade);
    button_upgrade->Object().SetActive(upgrade);
    const bool busy = _equipmentWorkshopManager->GetEquipmentCraftData() != nullptr;
    button_make->SwitchSate(busy ? ButtonSwitch::ButtonState::Gray : ButtonSwitch::ButtonState::Default);
}

void EquipmentCardListItemView::SelectItem() {
    // A second tap must stop here: the tile is already last, and saving that index would lose its
    // real place. A tile at index 2 of 8 moves to 7, and `SelectItemCancle` needs the 2.
    if (selectState) return;
    selectState = true;
    RefreshLayer();
    _siblingIndex = Object().SiblingIndex();
    Object().SetAsLastSibling();
    // Called last, so the handler sees the tile already selected and in front.
    if (_onClick) _onClick(this);
}

void EquipmentCardListItemView::SelectItemCancle() {
    selectState = false;
    RefreshLayer();
    // The tile may have lost its parent, or the parent some children, since the index was saved;
    // then it stays where it is.
    if (Object().Parent() && _siblingIndex < Object().Parent()->ChildCount()) Object().SetSiblingIndex(_siblingIndex);
}

void EquipmentCardListItemView::ShowNewText(bool on) { _newImage->SetActive(on); }

void EquipmentCardListItemView::SetSelectedImage(std::int64_t equipmentId) {
    _selectedImage->SetActive(_card && _card->equipmentId() == equipmentId);
}

}  // namespace Vorn
