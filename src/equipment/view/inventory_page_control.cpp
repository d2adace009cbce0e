/*
 * Draws the held items of one tab as tiles and routes a tap to the matching dialog. Selecting a
 * tab and receiving an inventory change both end in Render, which throws the old tiles away and
 * builds new ones from the inventory manager's list. The tab last rendered is remembered, so that
 * a change redraws the same tab. Each tile's click action holds the item's record, not its
 * wrapper, and looks the wrapper up again when tapped. The bound dweller has no effect on the
 * tiles; it only decides which equipment dialog opens.
 */
#include "equipment/view/inventory_page_control.h"

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/reactive/observable.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/stored_item.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/view/equipment_info_view.h"
#include "equipment/view/inventory_item_buttons_view.h"
#include "equipment/view/rune_views.h"
#include "records/chest_entry.h"
#include "records/equipment_entry.h"
#include "records/rune_entry.h"
#include "records/stored_item_data.h"
#include "shop/view/chest_dialog.h"
#include "shop/view/chest_icon_view.h"

namespace Vorn {

// One call covers the page, its dialogs and button row, and also the equipment information and
// rune components.
void RegisterInventoryComponents(Engine::ComponentRegistry& registry) {
    registry.Add<InventoryItemView>("InventoryItemView");
    registry.Add<InventoryPageControl>("InventoryPageControl");
    registry.Add<InventoryDialog>("InventoryDialog");
    registry.Add<InventoryTabDialog>("InventoryTabDialog");
    registry.Add<InventoryItemButtonsView>("InventoryItemButtonsView");
    registry.Add<InventoryItemDisenchantWarnDialog>("InventoryItemDisenchantWarnDialog");
    RegisterEquipmentInfoComponents(registry);
    RegisterRuneComponents(registry);
}

void InventoryItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("RarityIcon", RarityIcon);
    fields.Link("Icon", Icon);
    fields.Link("NewInfo", NewInfo);
    fields.Link("NewInfoText", NewInfoText);
    fields.Link("LevelText", LevelText);
}

void InventoryTabDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("InventoryPageControl", InventoryPageControl);
}

// --- the page ------------------------------------------------------------------------------------------------------

void InventoryPageControl::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    // The title bar is optional, which is why SetUnit checks it; the other links are used without
    // a check.
    fields.OptionalLink("TitleBar", TitleBar);
    fields.Link("TabPanel", TabPanel);
    fields.Link("ItemContainer", ItemContainer);
    fields.Value("InventoryItem", InventoryItem);
    fields.Sprite("unknownIcon", _unknownIcon);
}

// No redraw is needed, because the tiles do not depend on the dweller and OnItemClick reads _unit
// at the moment of the tap. The pointer is not owned: it has to outlive its use here or be
// replaced with null.
void InventoryPageControl::SetUnit(UnitEquipmentContainer* unit) {
    _unit = unit;
    if (TitleBar) TitleBar->SetActive(unit == nullptr);
}

void InventoryPageControl::OnCreate() {
    TabPanel->clickDelegate = [this](const TabItem& tab) { OnTabSelected(tab); };
}

void InventoryPageControl::OnStart() {
    // The first tab is drawn without waiting for a tap. If the panel has no tabs, _currentTab
    // stays empty and inventory changes draw nothing until one is selected.
    if (!TabPanel->Tabs().empty()) OnTabSelected(TabPanel->Tabs().front());
    _publisher->Receive<InventoryItemsOnChangedEvent>()
        .Subscribe([this](const InventoryItemsOnChangedEvent&) {
            if (_currentTab) Render(*_currentTab);
        })
        .AddTo(_disposables);
}

// Both the delegate and the subscription capture this, so they are cut here; otherwise a later tap
// or inventory change would call into a destroyed page.
void InventoryPageControl::OnDestroy() {
    if (TabPanel) TabPanel->clickDelegate = nullptr;
    _disposables.Dispose();
}

void InventoryPageControl::OnTabSelected(const TabItem& tab) {
    // A key that matches no tab is logged and leaves the current tab and its tiles as they were.
    const auto parsed = InventoryPageRules::ParseTab(tab.tabKey);
    if (!parsed) {
        Engine::Log::Error("the inventory has no tab {}", tab.tabKey);
        return;
    }
    Render(*parsed);
}

// Rebuilds the whole tab instead of updating single tiles. Old tiles are destroyed immediately,
// last one first, because the clearing loop ends only when the child count has dropped to zero.
void InventoryPageControl::Render(InventoryTab tab) {
    _currentTab = tab;
    if (!InventoryPageRules::IsListed(tab)) {
        Engine::Log::Error("unsupported InventoryItemType!");
        return;
    }
    // These pointers are borrowed from the manager's list and serve this call only; what outlives
    // it, the click action, keeps the shared record.
    std::vector<const StoredItem*> held;
    for (const auto& item : _inventoryManager->Items) held.push_back(item.get());
    const auto listed = InventoryPageRules::ItemsOfTab(tab, held);
    while (ItemContainer->ChildCount() > 0) ItemContainer->Child(ItemContainer->ChildCount() - 1).DestroyNow();
    // Keeps the page's own container current while the tiles are created, since Render may run
    // from an event long after construction.
    Engine::InjectionScope scope(*_scene);
    for (std::size_t n = 0; n < listed.size(); ++n) {
        Engine::GameObject& made = _templates->Instantiate(InventoryItem, *ItemContainer);
        // Numbered by position in the tab, so three listed items become InventoryItem_0 to
        // InventoryItem_2, and the same item can get another name after a redraw.
        made.SetName("InventoryItem_" + std::to_string(n));
        auto* tile = made.GetComponent<InventoryItemView>();
        FillTile(*tile, *listed[n]);
        // Held as a reference that can be tested, because a redraw may destroy the tile while its
        // click action still exists.
        const Engine::Ref<InventoryItemView> tapped(tile);
        const auto record = listed[n]->ItemData;
        made.GetComponent<ClickAction>()->onClick = [this, tapped, record] {
            if (!tapped) return;
            // The wrapper may have been replaced by a reload since the tile was made; the record is what counts.
            for (const auto& item : _inventoryManager->Items) {
                // Records are compared by identity, not by content. The first match ends the
                // search, and if the record is no longer held the tap does nothing.
                if (item->ItemData == record) return OnItemClick(*tapped, *item);
            }
        };
    }
}

// Sets the plain state first and lets the branch for the wrapper's type override it, so runes,
// chests and undefined equipment keep an empty level text.
void InventoryPageControl::FillTile(InventoryItemView& tile, const StoredItem& item) {
    tile.ItemData = item.ItemData;
    tile.NewInfoText->SetTextByKey("inventory_new");
    tile.LevelText->SetText("");
    tile.NewInfo->SetActive(item.IsNewItem());
    if (const auto* equipment = dynamic_cast<const StoredEquipment*>(&item)) {
        // The id falls back to 0 when the entry is missing, so that the warning below can still be
        // logged.
        const std::int64_t equipmentId = equipment->Entry ? equipment->Entry->equipmentId() : 0;
        // Equipment without a definition is still listed, with a Common frame and the unknown
        // icon, so the player's item does not vanish from the page.
        if (!equipment->EquipmentData) {
            Engine::Log::Warning("the inventory holds equipment {} that the rules do not define", equipmentId);
            tile.RarityIcon->SetSprite(_spriteSettings->GetEquipmentRarityIconSprite(Rarity::Common));
            tile.Icon->SetSprite(_unknownIcon);
            return;
        }
        tile.RarityIcon->SetSprite(
            _spriteSettings->GetEquipmentRarityIconSprite(static_cast<Rarity>(equipment->EquipmentData->rarity())));
        // A defined item may still lack an icon in the settings; it then gets the same unknown
        // icon but keeps its own rarity frame and level.
        tile.Icon->SetSprite(_equipmentSettings->GetEquipmentIcon(equipmentId).value_or(_unknownIcon));
        tile.LevelText->Text().SetTextByKeyWith("Lv_Num_En", equipment->Entry->craftLevel());
    } else if (const auto* rune = dynamic_cast<const StoredRune*>(&item)) {
        // A rune without an entry is drawn as a Common rune of type Random.
        const auto rarity = rune->Entry ? static_cast<Rarity>(rune->Entry->rarity()) : Rarity::Common;
        const auto type = rune->Entry ? static_cast<RuneType>(rune->Entry->runeType()) : RuneType::Random;
        tile.RarityIcon->SetSprite(_spriteSettings->GetRuneRarityIconSprite(rarity));
        tile.Icon->SetSprite(_runeSettings->GetIcon(type));
    } else if (const auto* chest = dynamic_cast<const StoredChest*>(&item)) {
        tile.RarityIcon->SetSprite(_spriteSettings->GetEquipmentRarityIconSprite(Rarity::Common));
        tile.Icon->SetSprite(_chestSettings->GetIcon(chest->Entry ? static_cast<ChestType>(chest->Entry->chestType())
                                                                  : ChestType::None));
        // Replaces the "new" text set above; whether the mark shows still depends on IsNewItem.
        tile.NewInfoText->SetTextByKey("open");
    }
}

// Marks the item as seen before opening its dialog. An item without a record is ignored, as there
// is nothing to mark or to show.
void InventoryPageControl::OnItemClick(InventoryItemView& tile, const StoredItem& item) {
    const auto record = item.ItemData;
    if (!record) return;
    // Only the first tap writes: reviewed goes from 0 to 1 and the record is sent to the manager,
    // while later taps skip the update. The mark on the tile is hidden directly, without relying
    // on a redraw.
    if (record->reviewed() == 0) {
        tile.NewInfo->SetActive(false);
        record->set_reviewed(1);
        _inventoryManager->UpdateItem(*record);
    }
    switch (item.GetItemType()) {
        case ItemType::ChestItem:
            if (auto* dialog = _dialogManager->GetDialog<ChestDialog>()) {
                dialog->Init(record);
                _dialogManager->ShowDialog(dialog);
            }
            break;
        case ItemType::RuneItem:
            if (auto* dialog = _dialogManager->GetDialog<RuneInfoDialog>()) {
                dialog->Init(record);
                _dialogManager->ShowDialog(dialog);
            }
            break;
        case ItemType::EquipmentItem: {
            const auto* equipment = dynamic_cast<const StoredEquipment*>(&item);
            // Equipment that the rules do not define counts as UnknownEquipment in the slot check
            // below.
            const auto type = equipment && equipment->EquipmentData
                                  ? static_cast<EquipmentType>(equipment->EquipmentData->equipmentType())
                                  : EquipmentType::UnknownEquipment;
            // Comparison needs a worn item of the same type. For a dweller who wears a weapon but
            // no armor, tapping a weapon opens EquipmentItemDialog with both items, while tapping
            // armor opens EquipmentInfoDialog. Without a dweller the second dialog opens too, and
            // gets a null unit.
            if (_unit && _unit->HasEquipment(type)) {
                if (auto* dialog = _dialogManager->GetDialog<EquipmentItemDialog>()) {
                    dialog->Init(record, _unit, _unit->GetEquipment(type));
                    _dialogManager->ShowDialog(dialog);
                }
            } else if (auto* dialog = _dialogManager->GetDialog<EquipmentInfoDialog>()) {
                dialog->Init(record, false, _unit, nullptr, nullptr);
                _dialogManager->ShowDialog(dialog);
            }
            break;
        }
        default: break;
    }
}

}  // namespace Vorn
