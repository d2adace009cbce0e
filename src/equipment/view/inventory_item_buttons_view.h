#pragma once
/// The button row of the item dialogs, and the question before an item is broken apart.
///
/// Which buttons show depends on where the dialog was opened: a fresh craft shows OK; an inventory item shows
/// Disenchant, and Equip too when the dialog belongs to a dweller; a worn item (opened from a dweller's tile) shows
/// Unequip; a rune shows Disenchant; a chest shows none. The dweller is given as what it wears, whose record the
/// changes go to. Main thread only.

#include <memory>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/game_resource.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class IGameService;
class ILocalization;
class InventoryManager;
class LocalizedLabel;
class Publisher;
class RaritySettings;
class RuneSettings;
class SoundSettings;
class StoredEquipment;
class StoredItemData;
class UnitEquipmentContainer;
class UnitEquipmentSlotView;

class InventoryItemButtonsView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// `unit` is what the dweller of the dialog wears, none outside a dweller's card; `slotView` is the tile a
    /// worn item was opened from.
    void Init(std::shared_ptr<StoredItemData> storedItemData, bool isCraft, UnitEquipmentContainer* unit,
              UnitEquipmentSlotView* slotView);
    /// The dialog the buttons close once they have done their part.
    void SetHost(Dialog* host) { _hostDialog = host; }

    void TryChangeItemsHandler();
    void UnequipHandler();
    void DisenchantHandler();
    void OkHandler();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CloseHost();

    Engine::Ref<Engine::Button> _equipButton, _unequipButton, _disenchantButton, _okButton;
    Engine::Ref<Dialog> _hostDialog;

    std::shared_ptr<StoredItemData> _storedItemData;
    std::unique_ptr<StoredEquipment> _storedEquipment;
    UnitEquipmentContainer* _unit = nullptr;
    Engine::Ref<UnitEquipmentSlotView> _slotView;

    Engine::Inject<InventoryManager> _inventoryManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<SoundSettings> _soundSettings;
};

/// Asks before an item is broken apart and shows what comes back; OK breaks it, refunds the list shown, and closes
/// this question and the item's dialog.
class InventoryItemDisenchantWarnDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "InventoryItemDisenchantWarnDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<StoredItemData> storedItemData, Dialog* parentDialog);
    void Show() override;
    void OnHideComplete() override;

    void OnOkClick();

protected:
    void OnCreate() override;

private:
    Engine::Ref<LocalizedLabel> _itemName;
    Engine::Ref<Engine::GameObject> _resourceContainer;
    std::string _resourceRowTemplate;
    Engine::Ref<Engine::Button> _okButton, _noButton;

    std::shared_ptr<StoredItemData> _storedItemData;
    Costs _refund;
    Engine::Ref<Dialog> _parentDialog;

    Engine::Container* _scene = Engine::Detail::CurrentContainer();
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<InventoryManager> _inventoryManager;
    Engine::Inject<RaritySettings> _raritySettings;
    Engine::Inject<RuneSettings> _runeSettings;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<SoundSettings> _soundSettings;
};

}  // namespace Vorn
