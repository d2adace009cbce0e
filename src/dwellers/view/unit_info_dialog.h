#pragma once
/// The dweller card: the dweller's name, stars and star purchase, base stats with what each one yields, battle
/// values, fighting power and talent limit, the figure itself moving in a frame, tabs for the others of its room and,
/// while she is tired of love, how long that lasts. In the own castle the player renames the dweller (trimmed, two
/// characters at least) and banishes it after a question: it leaves its room, walks out of the castle for good and
/// its items go back to the inventory. Each `Init` draws the card afresh for one dweller; nothing of the dweller
/// shown before stays. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "dwellers/rules/unit_card_rules.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class InputField;
class Label;
class SkeletonImage;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameManager;
class GameTime;
class IGameService;
class ILocalization;
class InventoryManager;
class InventoryPageControl;
class NotificationCenter;
class ProductionAndBattleMultiplier;
class Publisher;
class RoomViewManager;
class ServerConfigManager;
class SoundSettings;
class UnitData;
class UnitEquipmentSlotView;
class UnitManager;
class UnitStatSettings;
class UnitView;
class UnitViewFactory;
class UnitViewManager;

/// A panel that a tap anywhere on it hides.
class BaseUnitStatHintInfoView : public Engine::Component {
public:
    void Show();
    void Hide();

protected:
    void OnCreate() override;
};

/// The pop-up of the card's settings button: rename and banish.
class UnitSetButtonsView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Each button runs its action, then the pop-up hides; a tap beside the buttons only hides it.
    void Show(std::function<void()> changeAction, std::function<void()> removeAction);
    void Hide();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Button> _changeNameButton;
    Engine::Ref<Engine::Button> _banishButton;
};

/// One stat line: the stat's icon and its value; a tap on it shows the base-stat hint in the own castle.
class UnitStatSlot : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(UnitStat stat, std::int64_t value, BaseUnitStatHintInfoView* hintPanel);
    void Init(std::int64_t value);
    UnitStat Stat() const { return _unitStat; }

private:
    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<Engine::Label> _value;
    UnitStat _unitStat = UnitStat::UnknownUnitStat;
    Engine::Ref<BaseUnitStatHintInfoView> _hintPanel;

    Engine::Inject<UnitStatSettings> _statSettings;
    Engine::Inject<GameManager> _gameManager;
};

/// What each battle value of the card means, one row a stat, in the card's order; a tap hides it.
class AttributeHintInfoView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const UnitCardRules::BattleValues& table);
    void Show();
    void Hide();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::GameObject> _container;
    std::string _rowTemplate;
    Engine::Container* _scene = Engine::Detail::CurrentContainer();
    Engine::Inject<Engine::TemplateLibrary> _templates;
};

class UnitInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "UnitInfoDialog";
    /// How many room mates the card can show as tabs.
    static constexpr std::size_t TabCount = 6;

    void Bind(Engine::Fields& fields) override;
    /// Fills the card for a dweller view; the caller then shows it.
    void Init(UnitView& view);
    /// The dweller shown.
    UnitView* Unit() const { return _unit.Get(); }
    const std::vector<UnitAvatarTabItem>& Tabs() const { return _unitAvatarTabs; }

    void UnitSetHandler();
    void AttributeHintHandler();
    void ShowUpgradeStarDialog();
    void OnChangeUnitName();
    void OnUnitNameSubmitted(const std::string& text);
    void OnBanishUnit();
    void TryBanishUnit();
    void OnUnitAvatarTabClicked(UnitAvatarTabItem& tab);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void InitUnitAvatars();
    void ActiveUnitAvatarTab(UnitAvatarTabItem& tab);
    void RefreshStats();
    void InitUnitStat();
    void InitStatParameter();
    void InitStar();
    void InitTalentLimit();
    void FillMultipliers();
    void CreateCloneUnit();
    void DestroyCloneUnit();
    void OnItemsChanged();
    void RefreshSlots();
    void OnSlotClicked(UnitEquipmentSlotView& tile);
    bool IsShowInventory() const;
    void ShowInventory();
    void OnCloseDialog();
    void MoveUnitEquipmentToInventory();
    void AttachItemsChanged();
    void DetachItemsChanged();
    void ShowTiredOfLove();
    void Clear(Engine::GameObject& container) const;
    template <typename T>
    T& AddRow(const std::string& path, Engine::GameObject& container);

    Engine::Ref<Engine::SkeletonImage> _preview;
    Engine::Ref<Engine::InputField> _unitName;
    Engine::Ref<Engine::Button> _setButton;
    Engine::Ref<UnitSetButtonsView> _unitSetButtonsView;
    Engine::Ref<Engine::Label> _fightingPower;
    Engine::Ref<Engine::Button> _attributeHintButton;
    Engine::Ref<AttributeHintInfoView> _attributeHintInfoView;
    std::vector<Engine::Ref<Engine::GameObject>> _upgradeStarControls;
    Engine::Ref<Engine::GameObject> _upgradeButtonObject;
    Engine::Ref<Engine::GameObject> _unitStatContainer;
    std::string _unitStatSlotTemplate;
    Engine::Ref<BaseUnitStatHintInfoView> _baseUnitStatHintInfoView;
    Engine::Ref<Engine::GameObject> _tiredOfLoveObject;
    Engine::Ref<Engine::Label> _tiredOfLoveTime;
    Engine::Ref<Engine::GameObject> _statParameterContainer;
    std::string _statParameterTemplate;
    Engine::Ref<Engine::Label> _talentLabel;
    Engine::Ref<Engine::Label> _talentMessage;
    std::vector<Engine::Ref<Engine::GameObject>> _tabObjects;
    std::vector<Engine::Ref<Engine::UiImage>> _stars;
    std::vector<Engine::Ref<Engine::UiImage>> _grayStars;
    std::vector<Engine::Ref<ProductionAndBattleMultiplier>> _multipliers;
    std::vector<Engine::Ref<UnitEquipmentSlotView>> _equipmentSlots;
    Engine::Ref<Engine::GameObject> _inventoryContainer;
    Engine::Ref<InventoryPageControl> _inventoryPage;
    /// The frame's width with the inventory beside the card, kept from the first card drawn.
    float _fullWidth = 0.0f;
    /// How much narrower the frame is without the inventory.
    float _inventoryWidth = 0.0f;
    Engine::Ref<Engine::GameObject> _cardFrame;

    Engine::Ref<UnitView> _unit;
    std::vector<UnitAvatarTabItem> _unitAvatarTabs;
    UnitAvatarTabItem* _currentTab = nullptr;
    Engine::Ref<Engine::GameObject> _clone;
    /// The dweller whose worn items the card follows, and its handler there.
    Engine::Ref<UnitView> _itemsOf;
    int _itemsChanged = 0;
    Engine::CompositeDisposable _disposables;

    Engine::Container* _scene = Engine::Detail::CurrentContainer();
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<UnitViewFactory> _unitViewFactory;
    Engine::InjectOptional<UnitViewManager> _unitViewManager;
    Engine::InjectOptional<RoomViewManager> _roomViewManager;
    Engine::InjectOptional<InventoryManager> _inventory;
    Engine::InjectOptional<DialogManager> _dialogManager;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<SoundSettings> _soundSettings;
};

}  // namespace Vorn
