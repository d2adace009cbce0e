#pragma once
/// The inventory page: the held items as tiles under tabs (All, Weapon, Armor, Accessories, Chest, Rune), in the
/// page's order, with a mark on what the player has not opened yet. A tap marks an item seen and opens the dialog
/// that fits it. The page serves the inventory dialog of the home screen and, bound to a dweller, that dweller's
/// card, where an item is put on or compared with what the dweller wears. It redraws on every inventory change
/// while it exists. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "equipment/rules/inventory_page_rules.h"

namespace Vorn::Engine {
class ComponentRegistry;
class GameObject;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ChestSettings;
class DialogManager;
class EquipmentSettings;
class ILocalization;
class InventoryManager;
class LocalizedLabel;
class Publisher;
class RuneSettings;
class SpriteSettings;
class StoredItem;
class StoredItemData;
struct TabItem;
class TabPanel;
class UnitEquipmentContainer;

void RegisterInventoryComponents(Engine::ComponentRegistry& registry);

/// One tile of the page.
class InventoryItemView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    Engine::Ref<Engine::UiImage> RarityIcon, Icon;
    Engine::Ref<Engine::GameObject> NewInfo;
    Engine::Ref<LocalizedLabel> NewInfoText, LevelText;
    std::shared_ptr<StoredItemData> ItemData;
};

class InventoryPageControl : public Engine::Component {
public:
    using InventoryTab = InventoryPageRules::InventoryTab;

    void Bind(Engine::Fields& fields) override;
    /// Binds the page to what a dweller wears, or to no dweller; a bound page has no title of its own.
    void SetUnit(UnitEquipmentContainer* unit);
    /// The tab shown, or none before the first.
    std::optional<InventoryTab> CurrentTab() const { return _currentTab; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnTabSelected(const TabItem& tab);
    void Render(InventoryTab tab);
    void FillTile(InventoryItemView& tile, const StoredItem& item);
    void OnItemClick(InventoryItemView& tile, const StoredItem& item);

    Engine::Ref<Engine::GameObject> TitleBar;
    Engine::Ref<Vorn::TabPanel> TabPanel;
    Engine::Ref<Engine::GameObject> ItemContainer;
    std::string InventoryItem = "equipment/inventory_item";
    std::string _unknownIcon;
    std::optional<InventoryTab> _currentTab;
    UnitEquipmentContainer* _unit = nullptr;
    Engine::CompositeDisposable _disposables;

    Engine::Container* _scene = Engine::Detail::CurrentContainer();
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<EquipmentSettings> _equipmentSettings;
    Engine::Inject<RuneSettings> _runeSettings;
    Engine::Inject<ChestSettings> _chestSettings;
    Engine::Inject<InventoryManager> _inventoryManager;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<Publisher> _publisher;
};

/// The inventory of the home screen: a page in a frame.
class InventoryDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "InventoryDialog";
};

/// The inventory of the test scene, whose page its caller reaches.
class InventoryTabDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "InventoryTabDialog";
    void Bind(Engine::Fields& fields) override;
    Engine::Ref<Vorn::InventoryPageControl> InventoryPageControl;
};

}  // namespace Vorn
