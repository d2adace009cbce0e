/*
 * Draws one piece of equipment in full and puts that panel to use in two dialogs. An `Init` picks
 * the entry and its definition from a stored item, or else from a worn one; `Fill` then draws them
 * as rows built by the view manager, at once if the panel is active and otherwise on enabling.
 * Disabling drops the entry and its definition, so the `Init` for a new showing has to come after
 * the last disable. The item dialog hands its stored item to two child views in `Init` and draws
 * in `Show`. The comparison dialog feeds two panels and publishes an event on opening and another
 * once hidden.
 */
#include "equipment/view/equipment_info_view.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/view/equipment_detail_panels.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/inventory_item_buttons_view.h"
#include "equipment/view/item_icon_views.h"
#include "equipment/view/rune_views.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/equipment_stat_parameter.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/server_equipment_config.h"
#include "records/stored_item_data.h"
#include "records/unit_stat_type_value.h"

namespace Vorn {

// The strings are the names the registry holds these components under, so renaming a class does
// not call for a new string, while changing a string cuts off whatever still asks for the old
// name.
void RegisterEquipmentInfoComponents(Engine::ComponentRegistry& registry) {
    registry.Add<EquipmentInfoView>("EquipmentInfoView");
    registry.Add<EquipmentInfoDialog>("EquipmentInfoDialog");
    registry.Add<EquipmentItemDialog>("EquipmentItemDialog");
}

// --- the full panel ------------------------------------------------------------------------------------------------

void EquipmentInfoView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_equipmentNameText", _equipmentNameText);
    fields.Link("_equipmentIconView", _equipmentIconView);
    fields.Link("_rarityNameText", _rarityNameText);
    fields.Link("_mainStatParameterContainer", _mainStatParameterContainer);
    fields.Link("_statParameterContainer", _statParameterContainer);
    fields.Link("_abilityParameterContainer", _abilityParameterContainer);
    fields.Link("_restrictContainer", _restrictContainer);
    // Row templates are bound as names and not as links, because `InstantiateRow` makes each row
    // from a template name and the container it goes into.
    fields.Value("_productionParameterView", _productionParameterView);
    fields.Value("_mainStatParameterView", _mainStatParameterView);
    fields.Value("_statParameterView", _statParameterView);
    fields.Value("_abilityParameterView", _abilityParameterView);
    fields.Value("_restrictItemView", _restrictItemView);
    fields.Link("_buttonsView", _buttonsView);
}

// The stored item wins over the worn one: `_unitEquipment` is read only when no stored item is
// given. The other two overloads end here, so they must set their own fields before they call it.
void EquipmentInfoView::Init(std::shared_ptr<StoredItemData> storedItem, bool isCraft, UnitEquipmentContainer* unit) {
    _isCraftEquipment = isCraft;
    _storedItemData = std::move(storedItem);
    _unitView = unit;
    if (_storedItemData) {
        // A stored item may hold something other than equipment. The entry is then null and `Fill`
        // returns before it draws.
        _equipmentEntry = _storedItemData->item() ? _storedItemData->item()->equipmentItem() : nullptr;
        // The definition can be null while the entry is not, when the configuration has no
        // equipment of that id. `Fill` and `ShowStats` both handle that case.
        _equipmentConfigData =
            _equipmentEntry ? DataHelper::EquipmentData().GetEquipment(_equipmentEntry->equipmentId()) : nullptr;
    } else if (_unitEquipment) {
        _equipmentEntry = _unitEquipment->EquipmentEntry;
        _equipmentConfigData = _unitEquipment->Equipment;
    }
    // An inactive panel is not drawn here, since `OnEnable` will do it. An active one gets no new
    // `OnEnable`, so without this call it would go on showing the previous item.
    if (Object().ActiveInHierarchy()) Fill();
}

// The worn item is stored first because the call below passes no stored item and so falls back to
// `_unitEquipment`.
void EquipmentInfoView::Init(UnitEquipmentContainer* unit, std::shared_ptr<UnitEquipment> unitEquipment) {
    _unitEquipment = std::move(unitEquipment);
    Init(nullptr, false, unit);
}

// The worn item is settled before the shared `Init` runs: the argument if there is one, else the
// tile's. When a stored item is given too, the panel draws the stored one and merely keeps the
// other.
void EquipmentInfoView::Init(std::shared_ptr<StoredItemData> storedItem, bool isCraft, UnitEquipmentContainer* unit,
                             std::shared_ptr<UnitEquipment> unitEquipment, UnitEquipmentSlotView* slotView) {
    _unitEquipmentSlotView = slotView;
    if (unitEquipment) {
        _unitEquipment = std::move(unitEquipment);
    } else if (slotView && slotView->GetUnitEquipment()) {
        _unitEquipment = slotView->GetUnitEquipment();
    }
    Init(std::move(storedItem), isCraft, unit);
}

void EquipmentInfoView::OnEnable() {
    Fill();
    // The rows just made have their sizes only once the layouts have run.
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*rect);
}

void EquipmentInfoView::OnDisable() { Forget(); }

void EquipmentInfoView::OnDestroy() { Forget(); }

// After this `_equipmentEntry` is null, so enabling the panel again without an `Init` draws
// nothing. The raw `_unitView` pointer is cleared as well, so it is not kept past the showing it
// was given for.
void EquipmentInfoView::Forget() {
    _isCraftEquipment = false;
    _equipmentEntry = nullptr;
    _storedItemData = nullptr;
    _equipmentConfigData = nullptr;
    _unitView = nullptr;
    _unitEquipmentSlotView = nullptr;
}

// Needs the links from `Bind`. The three `Show...` methods dereference `_equipmentEntry` unchecked
// and rely on the test here.
void EquipmentInfoView::Fill() {
    if (!_equipmentEntry) return;
    if (_equipmentConfigData) {
        _equipmentNameText->SetText(
            _localization->Get(_equipmentConfigData->nameKey()).value_or(_equipmentConfigData->nameKey()));
        const RarityDef& rarity = _raritySettings->GetRarityDef(static_cast<Rarity>(_equipmentConfigData->rarity()));
        _rarityNameText->SetTextByKey(rarity.nameKey);
        _rarityNameText->Text().SetColor(rarity.color);
        // The icon takes a level of at least 1: a craft level of 0 is passed as 1, and 7 stays 7.
        _equipmentIconView->Init(*_equipmentConfigData, std::max<std::int64_t>(_equipmentEntry->craftLevel(), 1));
    } else {
        // The rules changed under a stored item: it is still shown, and can still be broken apart.
        Engine::Log::Warning("no definition of equipment {}", _equipmentEntry->equipmentId());
        _equipmentNameText->SetTextByKey("unknown_item");
        _rarityNameText->SetText("");
        _equipmentIconView->ShowUnknown();
    }
    ShowStats();
    ShowAbilities();
    ShowRestrictions();
    // Outside the normal game state the buttons are hidden and not set up. A worn item with no
    // stored data skips their `Init` too, as there is no stored item to hand over.
    const bool own = _gameManager->IsNormal();
    _buttonsView->Object().SetActive(own);
    if (_storedItemData && own) {
        _buttonsView->Init(_storedItemData, _isCraftEquipment, _unitView, _unitEquipmentSlotView.Get());
    }
}

// Production and main stats share one container, so it is switched off and emptied once at the top
// and switched on by whichever of the two has something to show. An item with production and no
// stats leaves early with the production row still visible.
void EquipmentInfoView::ShowStats() {
    _mainStatParameterContainer->SetActive(false);
    _statParameterContainer->SetActive(false);
    EquipmentViewManager::ClearRows(*_mainStatParameterContainer);
    EquipmentViewManager::ClearRows(*_statParameterContainer);
    // `Counts` also tells that the pointer is set, which is what makes the dereference below
    // valid.
    if (EquipmentPanelRows::Counts(_equipmentEntry->productionParameter())) {
        _mainStatParameterContainer->SetActive(true);
        const GameResource& production = *_equipmentEntry->productionParameter();
        auto& row = _equipmentViewManager->InstantiateRow(_productionParameterView, *_mainStatParameterContainer);
        _equipmentViewManager->BuildProductionParameterView(
            *row.GetComponent<ProductionParameterSlotView>(), static_cast<ResourceType>(production.type()),
            std::to_string(static_cast<std::int32_t>(production.amount())), false);
    }
    const auto& stats = _equipmentEntry->statParameters();
    if (stats.empty()) return;
    // Without a definition the kind is unknown, yet the stats are still split and drawn under
    // `UnknownEquipment`.
    const auto type = _equipmentConfigData ? static_cast<EquipmentType>(_equipmentConfigData->equipmentType())
                                           : EquipmentType::UnknownEquipment;
    if (const auto main = EquipmentViewManager::GetMainStatParamtetrs(type, &stats)) {
        _mainStatParameterContainer->SetActive(true);
        for (const auto& parameter : *main) {
            _equipmentViewManager->BuildStatParameterView(_mainStatParameterView, *_mainStatParameterContainer,
                                                          *parameter);
        }
    }
    _statParameterContainer->SetActive(true);
    for (const auto& parameter : stats) {
        // Main stats already have their rows above; without this test they would appear in both
        // containers.
        if (!parameter || EquipmentViewManager::IsMainStatParameter(type, static_cast<UnitStat>(parameter->statType())))
            continue;
        _equipmentViewManager->BuildStatParameterView(_statParameterView, *_statParameterContainer, *parameter);
    }
}

void EquipmentInfoView::ShowAbilities() {
    _abilityParameterContainer->SetActive(false);
    EquipmentViewManager::ClearRows(*_abilityParameterContainer);
    const auto& abilities = _equipmentEntry->abilityParameters();
    if (abilities.empty()) return;
    _abilityParameterContainer->SetActive(true);
    for (const auto& ability : abilities) {
        if (!ability) continue;
        // The template must carry an `AbilityParameterSlotView`, as the component is dereferenced
        // without a check.
        auto& row = _equipmentViewManager->InstantiateRow(_abilityParameterView, *_abilityParameterContainer);
        _equipmentViewManager->BuildAbilityParameterView(*row.GetComponent<AbilityParameterSlotView>(), *ability);
    }
}

// The block keeps its caption; only the rows go.
void EquipmentInfoView::ShowRestrictions() {
    _restrictContainer->SetActive(false);
    // Counting down keeps the remaining indices valid while children are destroyed. With the
    // caption at 0 and rows at 1 and 2, row 2 goes first, then row 1, and the caption stays. Going
    // up, destroying 1 would move the last row into its place and the loop would step over it.
    for (std::size_t i = _restrictContainer->ChildCount(); i-- > 0;) {
        Engine::GameObject& child = _restrictContainer->Child(i);
        if (child.GetComponent<EquipmentRestrictItemView>()) child.DestroyNow();
    }
    const auto& restricts = _equipmentEntry->restricts();
    if (restricts.empty()) return;
    _restrictContainer->SetActive(true);
    for (const auto& restriction : restricts) {
        if (!restriction) continue;
        // `EquipmentRestrictItemView` on the row is also the mark by which the next call finds it
        // for removal, so a template without it would not do.
        auto& row = _equipmentViewManager->InstantiateRow(_restrictItemView, *_restrictContainer);
        _equipmentViewManager->BuildRestrictView(*row.GetComponent<EquipmentRestrictItemView>(), *restriction);
    }
}

// --- the item dialog -----------------------------------------------------------------------------------------------

void EquipmentInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("baseDataDialog", baseDataDialog);
    fields.Link("itemButtonsView", itemButtonsView);
    fields.Links("_runeSlots", _runeSlots);
    fields.Link("_runeSlotButtons", _runeSlotButtons);
}

// The worn item is not used, and without a stored item the call changes nothing. The base half
// reads the item by reference before the buttons take over the pointer, so these two steps can't
// be swapped.
void EquipmentInfoDialog::Init(std::shared_ptr<StoredItemData> storedItem, bool isCraft, UnitEquipmentContainer* unit,
                               std::shared_ptr<UnitEquipment>, UnitEquipmentSlotView* slotView) {
    if (!storedItem) return;
    baseDataDialog->Init(*storedItem);
    itemButtonsView->SetHost(this);
    itemButtonsView->Init(std::move(storedItem), isCraft, unit, slotView);
}

// The base half was given its data in `Init` and is drawn here, so `Init` has to come first. All
// the rune slots share one picker dialog and one buttons view, which starts hidden on each
// opening.
void EquipmentInfoDialog::Show() {
    Dialog::Show();
    baseDataDialog->InitUI();
    _runeSlotButtons->Hide();
    auto* picker = _dialogManager->GetDialog<EquipmentSelectRuneDialog>();
    for (const auto& slot : _runeSlots) slot->Init(picker, _runeSlotButtons.Get());
}

// --- the comparison ------------------------------------------------------------------------------------------------

void EquipmentItemDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_unitSlotEquipment", _unitSlotEquipment);
    fields.Link("_inventoryEquipemnt", _inventoryEquipemnt);
}

// Each panel gets its own source: the inventory side a stored item that is not a fresh craft, the
// other side the worn item alone. Both get the same `unit`.
void EquipmentItemDialog::Init(std::shared_ptr<StoredItemData> storedItem, UnitEquipmentContainer* unit,
                               std::shared_ptr<UnitEquipment> unitEquipment) {
    _inventoryEquipemnt->Init(std::move(storedItem), false, unit);
    _unitSlotEquipment->Init(unit, std::move(unitEquipment));
}

void EquipmentItemDialog::Show() {
    Dialog::Show();
    _publisher->Publish(HighlightResourceEvent{true});
}

// Pairs with the `true` sent by `Show`. It waits until hiding is complete, so the highlight lasts
// through the hiding; without it listeners would not hear that the dialog has gone.
void EquipmentItemDialog::OnHideComplete() {
    Dialog::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

}  // namespace Vorn
