#pragma once
/// Runes on screen: the rune dialog (name, what it does, its stats, Disenchant), the sockets that each hold one
/// chosen rune, the picker that lists the inventory's runes for a socket, and the change-or-remove popup of a filled
/// socket. A socketed rune lives only in its socket: socketing changes no record and tells the server nothing.
/// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog.h"
#include "app/publisher.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class ComponentRegistry;
class Button;
class GameObject;
class Label;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class EquipmentStatParameter;
class EquipmentViewManager;
class ILocalization;
class InventoryItemButtonsView;
class InventoryManager;
class LocalizedLabel;
class RuneIconView;
class RuneSettings;
class SpriteSettings;
class StoredItemData;
class StoredRune;

void RegisterRuneComponents(Engine::ComponentRegistry& registry);

/// Shows one rune of the inventory.
class RuneInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "RuneInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(const std::shared_ptr<StoredItemData>& itemData);
    void Show() override;
    void OnHideComplete() override;

private:
    Engine::Ref<LocalizedLabel> _nameText, _descriptionText;
    Engine::Ref<Engine::UiImage> _rarityImage, _iconImage;
    Engine::Ref<Engine::GameObject> _statContainer;
    std::string _statRowTemplate = "equipment/stat_parameter_row";
    Engine::Ref<InventoryItemButtonsView> _buttonsView;

    std::shared_ptr<StoredRune> _rune;

    Engine::Inject<ILocalization> _localization;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<RuneSettings> _runeSettings;
    Engine::Inject<Publisher> _publisher;
};

/// One rune of the picker: its icon and rarity, its name, how many the record holds, its stats; a tap chooses it.
class RuneItemView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<StoredRune> runeData, std::int64_t runeNums,
              std::function<void(std::shared_ptr<StoredRune>)> selectRuneAction);
    const std::shared_ptr<StoredRune>& Rune() const { return _rune; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::UiImage> _iconImage, _rarityImage;
    Engine::Ref<LocalizedLabel> _nameText;
    Engine::Ref<Engine::Label> _countText;
    Engine::Ref<Engine::GameObject> _statContainer;
    std::string _statRowTemplate = "equipment/stat_parameter_row";
    Engine::Ref<Engine::Button> _button;

    std::shared_ptr<StoredRune> _rune;
    std::function<void(std::shared_ptr<StoredRune>)> _selectRuneAction;

    Engine::Inject<ILocalization> _localization;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<RuneSettings> _runeSettings;
};

/// Lists the inventory's runes, leaving out those of a type and rarity already socketed beside the socket.
class EquipmentSelectRuneDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentSelectRuneDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(std::vector<std::shared_ptr<StoredRune>> selectedRuneList,
              std::function<void(std::shared_ptr<StoredRune>)> runeSelectedAction);
    void Show() override;

private:
    Engine::Ref<Engine::GameObject> _tileContainer;
    std::string _tileTemplate = "equipment/rune_item";
    Engine::Ref<Engine::GameObject> _emptyNote;

    std::vector<std::shared_ptr<StoredRune>> selectedRuneList;
    std::function<void(std::shared_ptr<StoredRune>)> runeSelectedAction;

    Engine::Container* _scene = Engine::Detail::CurrentContainer();
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<InventoryManager> _inventoryManager;
};

/// The popup of a filled socket: change the rune or take it out, just above the socket. A tap beside the buttons
/// hides it.
class RuneSlotButtonsView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Show(const glm::vec3& slotPosition, std::function<void()> changeAction, std::function<void()> removeAction);
    void Hide();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Button> _changeButton, _removeButton;
    Engine::Ref<Engine::GameObject> _buttonsContainer;
};

/// One socket: empty with its select button, or holding a rune shown by its icon.
class RuneSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(EquipmentSelectRuneDialog* selectRuneDialog, RuneSlotButtonsView* runeSlotButtonsView);
    const std::shared_ptr<StoredRune>& RuneData() const { return _runeData; }

    void SelectRune();
    void OnRuneSelected(std::shared_ptr<StoredRune> rune);
    void RemoveRune();

    /// Called after every change of the socketed rune.
    LockableVoidEvent OnDataChanged;

protected:
    void OnCreate() override;

private:
    void ShowPopup();

    Engine::Ref<Engine::Button> _selectButton, _selectedRuneButton;
    Engine::Ref<RuneIconView> _runeIconView;
    Engine::Ref<EquipmentSelectRuneDialog> _selectRuneDialog;
    Engine::Ref<RuneSlotButtonsView> _runeSlotButtonsView;
    std::shared_ptr<StoredRune> _runeData;
};

}  // namespace Vorn
