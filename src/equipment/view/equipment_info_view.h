#pragma once
/// The item dialogs: the full panel of one item (name, rarity, icon, main stats apart from the rest, abilities, what
/// a wearer needs, and the item buttons), the item dialog of a stored or worn item, and the comparison of an
/// inventory item with what the dweller wears of its kind. A dweller is given as what it wears. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class ComponentRegistry;
class GameObject;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class EquipmentBaseDataDialog;
class EquipmentEntry;
class EquipmentIconView;
class EquipmentViewManager;
class GameManager;
class ILocalization;
class InventoryItemButtonsView;
class LocalizedLabel;
class Publisher;
class RaritySettings;
class RuneSlotButtonsView;
class RuneSlotView;
class ServerEquipmentConfig_Equipment;
class StoredItemData;
class UnitEquipment;
class UnitEquipmentContainer;
class UnitEquipmentSlotView;

void RegisterEquipmentInfoComponents(Engine::ComponentRegistry& registry);

/// One item in full. It fills itself each time it is enabled from what the last `Init` chose, and forgets the
/// choice when it is disabled.
class EquipmentInfoView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// A stored item, `isCraft` when it is a fresh craft, for the dweller that `unit` dresses (or none).
    void Init(std::shared_ptr<StoredItemData> storedItem, bool isCraft, UnitEquipmentContainer* unit);
    /// What the dweller wears, with no stored item.
    void Init(UnitEquipmentContainer* unit, std::shared_ptr<UnitEquipment> unitEquipment);
    /// A stored item opened from a tile: the given worn item, or else the tile's.
    void Init(std::shared_ptr<StoredItemData> storedItem, bool isCraft, UnitEquipmentContainer* unit,
              std::shared_ptr<UnitEquipment> unitEquipment, UnitEquipmentSlotView* slotView);
    /// Draws the chosen item now, as enabling does.
    void Fill();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Forget();
    void ShowStats();
    void ShowAbilities();
    void ShowRestrictions();

    Engine::Ref<LocalizedLabel> _equipmentNameText, _rarityNameText;
    Engine::Ref<EquipmentIconView> _equipmentIconView;
    Engine::Ref<Engine::GameObject> _mainStatParameterContainer, _statParameterContainer, _abilityParameterContainer,
        _restrictContainer;
    std::string _productionParameterView = "equipment/production_parameter_row";
    std::string _mainStatParameterView = "equipment/main_stat_row";
    std::string _statParameterView = "equipment/stat_parameter_row";
    std::string _abilityParameterView = "equipment/ability_parameter_row";
    std::string _restrictItemView = "equipment/restrict_item_row";
    Engine::Ref<InventoryItemButtonsView> _buttonsView;

    Engine::Inject<ILocalization> _localization;
    Engine::Inject<RaritySettings> _raritySettings;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<GameManager> _gameManager;

    std::shared_ptr<EquipmentEntry> _equipmentEntry;
    std::shared_ptr<StoredItemData> _storedItemData;
    std::shared_ptr<ServerEquipmentConfig_Equipment> _equipmentConfigData;
    UnitEquipmentContainer* _unitView = nullptr;
    Engine::Ref<UnitEquipmentSlotView> _unitEquipmentSlotView;
    std::shared_ptr<UnitEquipment> _unitEquipment;
    bool _isCraftEquipment = false;
};

/// The item dialog: the item's upper half and its buttons, from the inventory or from a dweller's tile.
class EquipmentInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<StoredItemData> storedItem, bool isCraft, UnitEquipmentContainer* unit,
              std::shared_ptr<UnitEquipment> unitEquipment, UnitEquipmentSlotView* slotView);
    void Show() override;

private:
    Engine::Ref<EquipmentBaseDataDialog> baseDataDialog;
    Engine::Ref<InventoryItemButtonsView> itemButtonsView;
    /// The rune sockets under the item, each drawn empty whenever the dialog opens.
    std::vector<Engine::Ref<RuneSlotView>> _runeSlots;
    Engine::Ref<RuneSlotButtonsView> _runeSlotButtons;
    Engine::Inject<DialogManager> _dialogManager;
};

/// An inventory item beside what the dweller wears of its kind, each in full; the resource bar stays above it.
class EquipmentItemDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentItemDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<StoredItemData> storedItem, UnitEquipmentContainer* unit,
              std::shared_ptr<UnitEquipment> unitEquipment);
    void Show() override;
    void OnHideComplete() override;

private:
    Engine::Ref<EquipmentInfoView> _unitSlotEquipment, _inventoryEquipemnt;
    Engine::Inject<Publisher> _publisher;
};

}  // namespace Vorn
