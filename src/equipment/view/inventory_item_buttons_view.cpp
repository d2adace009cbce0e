/*
 * Turns one stored item into a set of visible buttons and carries out what the player taps. Init
 * must run for each item shown, since it picks the buttons and keeps the record, the dweller's
 * container and the tile that the handlers later read. Equip and Unequip go through
 * WornEquipmentFlows and then close the host dialog. Disenchant changes nothing itself: it hands
 * the record and the host to the warning dialog, whose OK asks the inventory manager to break the
 * item apart and closes both dialogs from the callback.
 */
#include "equipment/view/inventory_item_buttons_view.h"

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/stored_item.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/rules/worn_equipment_flows.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "protocol/i_game_service.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/rune_entry.h"
#include "records/stored_item_data.h"

namespace Vorn {
namespace {

// A null record, or one without an item, counts as UnknownItem, so callers can compare or switch
// on the result without a null check of their own.
ItemType TypeOf(const StoredItemData* record) {
    return record && record->item() ? static_cast<ItemType>(record->item()->type()) : ItemType::UnknownItem;
}

// Sound settings are injected as optional; without them the action goes through silently.
void Play(const Engine::InjectOptional<SoundSettings>& sounds, std::string_view slot) {
    if (sounds) AudioClipExtension::PlaySound(sounds->Clip(slot));
}

}  // namespace

// --- the buttons ---------------------------------------------------------------------------------------------------

void InventoryItemButtonsView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_equipButton", _equipButton);
    fields.Link("_unequipButton", _unequipButton);
    fields.Link("_disenchantButton", _disenchantButton);
    fields.Link("_okButton", _okButton);
}

void InventoryItemButtonsView::OnCreate() {
    // A host given through SetHost before this point is kept; otherwise the nearest enclosing
    // dialog is the one to close.
    if (!_hostDialog) _hostDialog = GetComponentInParent<Dialog>();
    _equipButton->OnClick().Add([this] { TryChangeItemsHandler(); });
    _unequipButton->OnClick().Add([this] { UnequipHandler(); });
    _disenchantButton->OnClick().Add([this] { DisenchantHandler(); });
    _okButton->OnClick().Add([this] { OkHandler(); });
}

// The click handlers capture this, so they are removed before the component goes. A button may
// already be gone by then, hence the check.
void InventoryItemButtonsView::OnDestroy() {
    for (const auto& button : {_equipButton, _unequipButton, _disenchantButton, _okButton}) {
        if (button) button->OnClick().Clear();
    }
    _unit = nullptr;
    _slotView = nullptr;
}

// Starts from a clean row, with the four buttons hidden and the previous equipment wrapper
// dropped, so nothing from an earlier item shows through when the view is used again. The
// container is a plain pointer that this view does not own; it has to stay alive as long as the
// buttons can be tapped.
void InventoryItemButtonsView::Init(std::shared_ptr<StoredItemData> storedItemData, bool isCraft,
                                    UnitEquipmentContainer* unit, UnitEquipmentSlotView* slotView) {
    _storedItemData = std::move(storedItemData);
    _unit = unit;
    _slotView = slotView;
    _storedEquipment = nullptr;
    for (const auto& button : {_equipButton, _unequipButton, _disenchantButton, _okButton}) {
        button->Object().SetActive(false);
    }
    // Both handlers disable their button once used, so a view that is initialised again has to
    // enable them here.
    _equipButton->SetInteractable(true);
    _unequipButton->SetInteractable(true);
    // A fresh craft leaves before the wrapper is loaded, so _storedEquipment stays null and
    // TryChangeItemsHandler would do nothing.
    if (isCraft) {
        _okButton->Object().SetActive(true);
        return;
    }
    switch (TypeOf(_storedItemData.get())) {
        case ItemType::EquipmentItem: {
            auto wrapper = StoredItem::Load(_storedItemData);
            _storedEquipment.reset(dynamic_cast<StoredEquipment*>(wrapper.release()));
            // The tile decides first, then the dweller. With a dweller and no tile, Equip and
            // Disenchant show; with neither, Disenchant alone; with a tile, Unequip alone, so a
            // worn item has to be taken off before it can be broken apart.
            _equipButton->Object().SetActive(unit && !slotView);
            _disenchantButton->Object().SetActive(!slotView);
            _unequipButton->Object().SetActive(slotView != nullptr);
            break;
        }
        case ItemType::RuneItem: _disenchantButton->Object().SetActive(true); break;
        default: break;
    }
}

void InventoryItemButtonsView::TryChangeItemsHandler() {
    if (!_unit || !_storedEquipment) return;
    // The dialog closes only when Equip reports success; after a refusal it stays open with the
    // button still enabled, and the player can try again.
    if (WornEquipmentFlows::Equip(*_unit, *_storedEquipment, *_inventoryManager, *_gameService)) {
        _equipButton->SetInteractable(false);
        CloseHost();
    }
    Play(_soundSettings, "homescene_equipment_load");
}

void InventoryItemButtonsView::UnequipHandler() {
    if (!_slotView || !_unit) return;
    // Disabled first, so that a second tap while the host is closing does not take the item off
    // twice.
    _unequipButton->SetInteractable(false);
    // Read before Reset, so the flow below gets the worn item whatever Reset does to the tile.
    const auto worn = _slotView->GetUnitEquipment();
    _slotView->Reset();
    WornEquipmentFlows::Unequip(*_unit, worn, *_inventoryManager, *_gameService);
    Play(_soundSettings, "homescene_equipment_unload");
    CloseHost();
}

// The host stays open under the question and is passed along, so that it closes only if the player
// confirms; answering No returns to it.
void InventoryItemButtonsView::DisenchantHandler() {
    auto* warning = _dialogManager->GetDialog<InventoryItemDisenchantWarnDialog>();
    if (!warning || !_storedItemData) return;
    warning->Init(_storedItemData, _hostDialog.Get());
    _dialogManager->ShowDialog(warning);
}

void InventoryItemButtonsView::OkHandler() { CloseHost(); }

void InventoryItemButtonsView::CloseHost() {
    if (_hostDialog) _hostDialog->Hide();
}

// --- the warning ---------------------------------------------------------------------------------------------------

void InventoryItemDisenchantWarnDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_itemName", _itemName);
    fields.Link("_resourceContainer", _resourceContainer);
    fields.Value("_resourceRowTemplate", _resourceRowTemplate);
    fields.Link("_okButton", _okButton);
    fields.Link("_noButton", _noButton);
}

void InventoryItemDisenchantWarnDialog::OnCreate() {
    Dialog::OnCreate();
    _okButton->OnClick().Add([this] { OnOkClick(); });
    _noButton->OnClick().Add([this] { Hide(); });
}

// Collects the name, rarity and refund of the record first, then fills the label and the rows. It
// can be called again for another item: the defaults and the cleared refund stand for whatever the
// new record does not supply.
void InventoryItemDisenchantWarnDialog::Init(std::shared_ptr<StoredItemData> storedItemData, Dialog* parentDialog) {
    _storedItemData = std::move(storedItemData);
    _parentDialog = parentDialog;
    std::string name;
    Rarity rarity = Rarity::Common;
    _refund.clear();
    const auto* item = _storedItemData ? _storedItemData->item().get() : nullptr;
    // A missing item makes TypeOf return UnknownItem, so the comparison fails before the item
    // pointer is used.
    if (TypeOf(_storedItemData.get()) == ItemType::EquipmentItem && item->equipmentItem()) {
        const auto& entry = *item->equipmentItem();
        if (const auto equipment = DataHelper::EquipmentData().GetEquipment(entry.equipmentId())) {
            // Without a translation the key itself is shown.
            name = _localization->Get(equipment->nameKey()).value_or(equipment->nameKey());
            rarity = static_cast<Rarity>(equipment->rarity());
        }
        // Taken outside the lookup above: equipment that the rules do not define has an empty name
        // and the Common colour, but its refund is still listed.
        _refund = entry.resources();
    } else if (TypeOf(_storedItemData.get()) == ItemType::RuneItem && item->runeItem()) {
        const auto& rune = *item->runeItem();
        const auto& def = _runeSettings->GetRuneDef(static_cast<RuneType>(rune.runeType()));
        name = _localization->Get(def.nameKey).value_or(def.nameKey);
        rarity = static_cast<Rarity>(rune.rarity());
        _refund = rune.resources();
    }
    _itemName->SetText(name);
    _itemName->Text().SetColor(_raritySettings->GetRarityDef(rarity).color);

    // Rows of the previously shown item would otherwise remain above the new ones.
    EquipmentViewManager::ClearRows(*_resourceContainer);
    // The rows are built under the container remembered when this dialog was constructed, so the
    // scope has to stay open through the loop.
    Engine::InjectionScope scope(*_scene);
    for (const auto& resource : _refund) {
        if (!resource) continue;
        auto* row = _templates->Instantiate(_resourceRowTemplate, *_resourceContainer).GetComponent<ResourceView>();
        if (row) {
            row->Set(static_cast<ResourceType>(resource->type()), static_cast<std::int32_t>(resource->amount()), false);
        }
    }
}

void InventoryItemDisenchantWarnDialog::Show() {
    Dialog::Show();
    _publisher->Publish(HighlightResourceEvent{true});
}

// The highlight that Show turned on is released when hiding has completed, not when it begins, so
// it lasts as long as the dialog is visible.
void InventoryItemDisenchantWarnDialog::OnHideComplete() {
    Dialog::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

// A second tap while the question goes away must not break a second item apart.
void InventoryItemDisenchantWarnDialog::OnOkClick() {
    if (IsHiding() || IsHidden() || !_storedItemData) return;
    // Copied for the callback, which then closes the dialog this question was opened from even if
    // Init has stored another parent since. The check inside covers a parent that no longer
    // exists.
    const Engine::Ref<Dialog> parent = _parentDialog;
    // Only the record is handed over; _refund serves the display in this dialog. Closing and the
    // sound wait for the callback, so until it runs the question stays open.
    _inventoryManager->DisenchantItem(_storedItemData, [this, parent] {
        Hide();
        if (parent) parent->Hide();
        Play(_soundSettings, "homescene_equipment_fenjie");
    });
}

}  // namespace Vorn
