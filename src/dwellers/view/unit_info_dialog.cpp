/*
 * Draws the card of one dweller and carries out what the player does on it: renaming, buying
 * stars, opening a worn item, switching to a room mate and banishing. Init is the entry: it sets
 * _unit, and the drawing methods after it read the dweller from there, so a tap on another tab
 * simply runs Init again for that dweller's view. Between two calls the card follows the item
 * changes of its dweller and the star purchases, and redraws the parts they touch. Closing drops
 * the item handler and the preview figure, so Init has to run before the card is shown again.
 */
#include "dwellers/view/unit_info_dialog.h"

#include <algorithm>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "app/string_utils.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/game_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/buy_upgrade_star_dialog.h"
#include "dwellers/view/production_and_battle_multiplier.h"
#include "dwellers/view/unit_movement_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_image.h"
#include "equipment/rules/equipment_rules.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/view/equipment_info_view.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/inventory_page_control.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "kit/room_view.h"
#include "protocol/i_game_service.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"

namespace Vorn {

// The hint panels.

void BaseUnitStatHintInfoView::OnCreate() {
    EventTriggerListener::Get(Object()).onClick = [this](Engine::GameObject&) { Hide(); };
}
void BaseUnitStatHintInfoView::Show() { Object().SetActive(true); }
void BaseUnitStatHintInfoView::Hide() { Object().SetActive(false); }

void AttributeHintInfoView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_container", _container);
    fields.Value("_rowTemplate", _rowTemplate);
}

void AttributeHintInfoView::OnCreate() {
    EventTriggerListener::Get(Object()).onClick = [this](Engine::GameObject&) { Hide(); };
}
void AttributeHintInfoView::Show() { Object().SetActive(true); }
void AttributeHintInfoView::Hide() { Object().SetActive(false); }

// A row a stat: its icon, its name and what it does.
void AttributeHintInfoView::Init(const UnitCardRules::BattleValues& table) {
    while (_container->ChildCount() > 0) _container->Child(_container->ChildCount() - 1).DestroyNow();
    // The rows follow the order of the table, which InitStatParameter also uses for the card's own
    // lines, so both lists read alike.
    for (const auto& [stat, value] : table) {
        Engine::InjectionScope scope(*_scene);
        Engine::GameObject& row = _templates->Instantiate(_rowTemplate, *_container);
        if (auto* description = row.GetComponent<StatParameterDescSlotView>()) description->Init(stat);
    }
}

// The settings pop-up.

void UnitSetButtonsView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_changeNameButton", _changeNameButton);
    fields.Link("_banishButton", _banishButton);
}

void UnitSetButtonsView::OnCreate() {
    EventTriggerListener::Get(Object()).onClick = [this](Engine::GameObject&) { Hide(); };
}

// An empty action is allowed: the button then only hides the pop-up. The actions are copied into
// the handlers, so the caller need not keep them.
void UnitSetButtonsView::Show(std::function<void()> changeAction, std::function<void()> removeAction) {
    // Whatever the last card bound goes: each button does what this showing asks, once a tap.
    _changeNameButton->OnClick().Clear();
    _banishButton->OnClick().Clear();
    _changeNameButton->OnClick().Add([this, changeAction] {
        if (changeAction) changeAction();
        Hide();
    });
    _banishButton->OnClick().Add([this, removeAction] {
        if (removeAction) removeAction();
        Hide();
    });
    Object().SetActive(true);
}

void UnitSetButtonsView::Hide() { Object().SetActive(false); }

// A stat line.

void UnitStatSlot::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_icon", _icon);
    fields.Link("_value", _value);
    // A line that stands for one stat names it; lines made for a dweller get theirs from `Init`.
    fields.Choice("unitStat", _unitStat,
                  NamedMembers({UnitStat::Strength, UnitStat::Agility, UnitStat::Intelligence, UnitStat::Spirit,
                                UnitStat::Vitality}));
}

void UnitStatSlot::Init(UnitStat stat, std::int64_t value, BaseUnitStatHintInfoView* hintPanel) {
    _unitStat = stat;
    _icon->SetSprite(_statSettings->GetIcon(stat));
    Init(value);
    // The tap handler reads this field when it runs, not the argument. A line set up again with a
    // null panel therefore stops answering taps, even though its earlier handler is still there.
    _hintPanel = hintPanel;
    if (!hintPanel) return;
    EventTriggerListener::Get(Object()).onClick = [this](Engine::GameObject&) {
        // Another player's castle is only looked at.
        if (_hintPanel && _gameManager->IsNormal()) _hintPanel->Show();
    };
}

void UnitStatSlot::Init(std::int64_t value) { _value->SetText(StringUtils::FormatInt(value)); }

// The card.

void UnitInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_preview", _preview);
    fields.Link("_unitName", _unitName);
    fields.Link("_setButton", _setButton);
    fields.Link("_unitSetButtonsView", _unitSetButtonsView);
    fields.Link("_fightingPower", _fightingPower);
    fields.Link("_attributeHintButton", _attributeHintButton);
    fields.Link("_attributeHintInfoView", _attributeHintInfoView);
    fields.Links("_upgradeStarControls", _upgradeStarControls);
    fields.Link("_upgradeButtonObject", _upgradeButtonObject);
    fields.Link("_unitStatContainer", _unitStatContainer);
    fields.Value("_unitStatSlotTemplate", _unitStatSlotTemplate);
    fields.Link("_baseUnitStatHintInfoView", _baseUnitStatHintInfoView);
    fields.Link("_tiredOfLoveObject", _tiredOfLoveObject);
    fields.Link("_tiredOfLoveTime", _tiredOfLoveTime);
    fields.Link("_statParameterContainer", _statParameterContainer);
    fields.Value("_statParameterTemplate", _statParameterTemplate);
    fields.Link("_talentLabel", _talentLabel);
    fields.Link("_talentMessage", _talentMessage);
    fields.Links("_unitAvatarTabs", _tabObjects);
    fields.Links("_stars", _stars);
    fields.Links("_grayStars", _grayStars);
    fields.Links("_multipliers", _multipliers);
    fields.Links("_equipmentSlots", _equipmentSlots);
    fields.Link("_inventoryContainer", _inventoryContainer);
    fields.Link("_inventoryPage", _inventoryPage);
    fields.Link("_cardFrame", _cardFrame);
    fields.Value("_inventoryWidth", _inventoryWidth);
}

void UnitInfoDialog::OnCreate() {
    Dialog::OnCreate();
    // Ties the clean-up to the closing of the dialog, however it was closed: the banishing below
    // needs only Hide.
    SetClosedCallback([this](Dialog&) { OnCloseDialog(); });
    // The handlers are bound once and look up _unit when they run, so Init can change the dweller
    // without binding them again.
    _setButton->OnClick().Clear();
    _setButton->OnClick().Add([this] { UnitSetHandler(); });
    _attributeHintButton->OnClick().Clear();
    _attributeHintButton->OnClick().Add([this] { AttributeHintHandler(); });
    _unitName->OnEndEdit().Clear();
    _unitName->OnEndEdit().Add([this](const std::string& text) { OnUnitNameSubmitted(text); });
    // The stars themselves and the button beside them both lead to the purchase.
    for (const auto& control : _upgradeStarControls) {
        // A control with a Button answers through its click; one without gets a listener on the
        // object itself, so plain pictures can serve as controls too.
        if (auto* button = control->GetComponent<Engine::Button>()) {
            button->OnClick().Add([this] { ShowUpgradeStarDialog(); });
        } else {
            EventTriggerListener::Get(*control).onClick = [this](Engine::GameObject&) { ShowUpgradeStarDialog(); };
        }
    }
    // Each tab is an active and an inactive marker over a portrait.
    _unitAvatarTabs.clear();
    // _currentTab points into this vector and the tab methods pass references to its elements. It
    // is filled here once and must not grow or shrink while a card is in use, or those would
    // dangle.
    _unitAvatarTabs.reserve(_tabObjects.size());
    for (const auto& object : _tabObjects) {
        UnitAvatarTabItem tab;
        tab.activeTab = object->Find("Active");
        tab.inactiveTab = object->Find("Inactive");
        // A tab object without an Avatar child keeps a null avatar, which is why the tab methods
        // test it before each use.
        if (auto* avatar = object->Find("Avatar")) tab.avatar = avatar->GetComponent<UnitAvatar>();
        _unitAvatarTabs.push_back(std::move(tab));
    }
}

void UnitInfoDialog::OnStart() {
    // Any star bought, whoever it was for, may change what this card shows.
    _publisher->Receive<UnitStarUpgradeEvent>()
        .Subscribe([this](const UnitStarUpgradeEvent&) {
            // The event can come before the first Init, when there is no dweller to draw.
            if (!_unit) return;
            InitStar();
            InitTalentLimit();
        })
        .AddTo(_disposables);
}

// The order matters at the start: the handler on the former dweller goes while _itemsOf still
// names it, and _unit is set before the tabs are drawn, since InitUnitAvatars takes the room mates
// from it.
void UnitInfoDialog::Init(UnitView& view) {
    DetachItemsChanged();
    _unit = view;
    InitUnitAvatars();
    AttachItemsChanged();
    const auto& record = *view.Data();
    _unitName->SetText(record.name());
    // The name stays read-only until OnChangeUnitName enables it. OnUnitNameSubmitted reads the
    // same flag and drops a text that arrives while the field is disabled.
    _unitName->SetEnabled(false);
    _unitSetButtonsView->Hide();
    _attributeHintInfoView->Hide();
    _baseUnitStatHintInfoView->Hide();
    RefreshSlots();
    RefreshStats();
    FillMultipliers();
    // The old figure must go first: CreateCloneUnit overwrites _clone, and a figure still there
    // would stay in the frame with nothing left to remove it by.
    DestroyCloneUnit();
    CreateCloneUnit();
    _setButton->Object().SetActive(_gameManager->IsNormal());
    ShowInventory();
    ShowTiredOfLove();
}

// Each worn item on the tile of its kind; a tap on it opens the item, where it is taken off.
void UnitInfoDialog::RefreshSlots() {
    // Every tile is emptied first, because the loop below visits worn items only and would leave
    // an item just taken off on its tile.
    for (const auto& tile : _equipmentSlots) tile->Reset();
    for (const auto& item : _unit->GetEquipmentContainer()) {
        const auto tile = std::find_if(_equipmentSlots.begin(), _equipmentSlots.end(),
                                       [&](const auto& each) { return each->Type() == item->Type(); });
        // An item of a kind the card has no tile for is passed over; it stays worn and still
        // counts in whatever is worked out from the dweller's record.
        if (tile == _equipmentSlots.end()) continue;
        UnitEquipmentSlotView& shown = **tile;
        shown.Set(item);
        if (auto* button = shown.TileButton()) {
            // The handler keeps a Ref and tests it at the tap, instead of holding on to a bare
            // pointer to the tile.
            const Engine::Ref<UnitEquipmentSlotView> tapped(&shown);
            button->OnClick().Add([this, tapped] {
                if (tapped) OnSlotClicked(*tapped);
            });
        }
    }
}

void UnitInfoDialog::OnSlotClicked(UnitEquipmentSlotView& tile) {
    const auto& worn = tile.GetUnitEquipment();
    // A tile without an item opens nothing, and neither does a scene without a dialog manager,
    // which is an optional service here.
    if (!worn || !_unit || !_dialogManager) return;
    auto* dialog = _dialogManager->GetDialog<EquipmentInfoDialog>();
    if (!dialog) return;
    dialog->Init(EquipmentRules::TakenOffItem(worn->EquipmentEntry), false, &_unit->GetEquipmentContainer(), worn,
                 &tile);
    _dialogManager->ShowDialog(dialog);
}

// A dweller who is outside keeps the card but loses the inventory beside it, even in the own
// castle.
bool UnitInfoDialog::IsShowInventory() const { return _gameManager->IsNormal() && _unit && !_unit->Data()->outside(); }

// Without the inventory the card narrows to the dweller alone.
void UnitInfoDialog::ShowInventory() {
    auto* frame = _cardFrame->GetComponent<Engine::RectTransform>();
    // Zero stands for "not measured yet". The width is read once because the frame may be narrowed
    // later: with 900 wide and 350 for the inventory the narrow card is 550, and measuring that
    // again would give 200 the next time.
    if (frame && _fullWidth <= 0.0f) _fullWidth = frame->SizeDelta().x;
    const bool shown = IsShowInventory();
    _inventoryContainer->SetActive(shown);
    if (frame) frame->SetSizeDelta({shown ? _fullWidth : _fullWidth - _inventoryWidth, frame->SizeDelta().y});
    // The page is given null when hidden, so it does not go on working with the container of a
    // dweller shown earlier.
    _inventoryPage->SetUnit(shown ? &_unit->GetEquipmentContainer() : nullptr);
}

void UnitInfoDialog::FillMultipliers() {
    for (const auto& row : _multipliers) {
        if (row) row->Inti();
    }
}

// The tabs are drawn afresh for every dweller: a tab of the dweller shown before, with its action, must not
// survive into this card, or choosing nothing would bring that dweller back.
void UnitInfoDialog::InitUnitAvatars() {
    // Stays null when the dweller is not among the room mates found; then no tab is activated
    // below.
    _currentTab = nullptr;
    const auto mates = UnitCardRules::RoomMates(_unitManager->GetAllUnits(), *_unit->Data());
    for (std::size_t i = 0; i < _unitAvatarTabs.size(); ++i) {
        UnitAvatarTabItem& tab = _unitAvatarTabs[i];
        // With six tabs and four mates, tabs 0 to 3 are filled and 4 and 5 are cleared and hidden.
        // Mates beyond the number of tabs are not shown.
        if (i >= mates.size()) {
            if (tab.avatar) tab.avatar->SetUnitData(nullptr);
            tab.clickAction = nullptr;
            tab.SetDisplay(false);
            continue;
        }
        if (tab.avatar) tab.avatar->SetUnitData(mates[i]);
        tab.clickAction = [this](UnitAvatarTabItem& clicked) { OnUnitAvatarTabClicked(clicked); };
        tab.Init();
        // Compares the record itself with the one of the dweller shown, not the names, so two
        // mates of the same name cannot be mixed up.
        if (mates[i] == _unit->Data()) _currentTab = &tab;
    }
    if (_currentTab) ActiveUnitAvatarTab(*_currentTab);
}

void UnitInfoDialog::OnUnitAvatarTabClicked(UnitAvatarTabItem& tab) {
    if (_soundSettings) AudioClipExtension::PlayUISound(_soundSettings->Clip("click_tab_1"));
    ActiveUnitAvatarTab(tab);
}

// Serves two callers: a tap, which may change the dweller, and InitUnitAvatars, which only wants
// the markers set for the dweller already shown.
void UnitInfoDialog::ActiveUnitAvatarTab(UnitAvatarTabItem& tab) {
    const auto chosen = tab.avatar ? tab.avatar->unitData() : nullptr;
    for (auto& each : _unitAvatarTabs) {
        // Hidden tabs are skipped, so their markers stay as they are until a later card fills
        // them.
        if (!each.IsShow()) continue;
        const bool active = chosen && each.avatar && each.avatar->unitData() == chosen;
        if (each.activeTab) each.activeTab->SetActive(active);
        if (each.inactiveTab) each.inactiveTab->SetActive(!active);
    }
    // This return ends the circle: Init draws the tabs and comes back here with the dweller it has
    // just set, and without the last test it would start Init again without end.
    if (!chosen || !_unit || chosen == _unit->Data()) return;
    UnitView* next = _unitViewManager ? _unitViewManager->GetUnit(chosen->id()) : nullptr;
    if (!next) return;
    _currentTab = &tab;
    DestroyCloneUnit();
    Init(*next);
}

// The figures.

void UnitInfoDialog::RefreshStats() {
    InitUnitStat();
    InitStatParameter();
    _fightingPower->SetText(std::to_string(DwellerValues::CalcFightingPower(*_unit->Data())));
    InitStar();
    InitTalentLimit();
}

// Takes the last child until none is left. The loop relies on DestroyNow removing the child from
// the container at once; a postponed removal would leave the count unchanged and the loop would
// not end.
void UnitInfoDialog::Clear(Engine::GameObject& container) const {
    while (container.ChildCount() > 0) container.Child(container.ChildCount() - 1).DestroyNow();
}

// Makes a row from the template and returns its T. The component must sit on the template's root
// object; if it does not, the call throws with the path in the message, so a wrong template shows
// up at once rather than as an empty row.
template <typename T>
T& UnitInfoDialog::AddRow(const std::string& path, Engine::GameObject& container) {
    Engine::InjectionScope scope(*_scene);
    Engine::GameObject& row = _templates->Instantiate(path, container);
    T* component = row.GetComponent<T>();
    if (!component) throw std::runtime_error(path + " has no row component");
    return *component;
}

void UnitInfoDialog::InitUnitStat() {
    Clear(*_unitStatContainer);
    for (const auto& stat : _unit->Data()->baseStat()) {
        // The record's list may hold null entries; they get no line.
        if (!stat) continue;
        AddRow<UnitStatSlot>(_unitStatSlotTemplate, *_unitStatContainer)
            .Init(static_cast<UnitStat>(stat->type()), Engine::WrapTo32(stat->value()),
                  _baseUnitStatHintInfoView.Get());
    }
}

void UnitInfoDialog::InitStatParameter() {
    Clear(*_statParameterContainer);
    const auto table = UnitCardRules::BattleValueTable(_config->GetUnitBaseStatEffect(), *_unit->Data());
    for (const auto& [stat, value] : table) {
        // The null panel leaves these lines without a tap; their meaning is told by the attribute
        // hint, filled below from the same table.
        AddRow<UnitStatSlot>(_statParameterTemplate, *_statParameterContainer).Init(stat, value, nullptr);
    }
    _attributeHintInfoView->Init(table);
}

// Each place has a lit and a gray picture, and one of the two is on: with 3 stars and 5 places,
// places 0 to 2 are lit and 3 and 4 are gray. The gray list may be shorter than the lit one or
// have gaps, hence the tests.
void UnitInfoDialog::InitStar() {
    const std::int64_t stars = _unit->Data()->Stars();
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        const bool lit = static_cast<std::int64_t>(i) < stars;
        if (_stars[i]) _stars[i]->Object().SetActive(lit);
        if (i < _grayStars.size() && _grayStars[i]) _grayStars[i]->Object().SetActive(!lit);
    }
    // At the highest star count the button is hidden, as there is nothing more to buy.
    _upgradeButtonObject->SetActive(stars < _config->MaxStars());
}

void UnitInfoDialog::InitTalentLimit() {
    const std::int32_t sum = UnitCardRules::BaseStatSum(*_unit->Data());
    const std::int32_t max = _config->MaxTrainingLevelByStar(static_cast<std::int32_t>(_unit->Data()->Stars()));
    _talentLabel->SetText(UnitCardRules::TalentText(sum, max));
    // The message takes the limit first and the sum second, the other way round from TalentText
    // above; swapping them would still compile, both being 32-bit integers.
    _talentMessage->SetText(_localization->Format("talent_limit_message", max, sum));
}

// The moving figure: the dweller's own skeleton and skins, weapon in hand, idling in its frame.
void UnitInfoDialog::CreateCloneUnit() {
    if (!_unit) return;
    Engine::GameObject& clone = _preview->Object().CreateChild("Clone");
    auto& figure = clone.AddComponent<Engine::SkeletonAnimation>();
    _unitViewFactory->DressPreviewFigure(figure, *_unit->Data());
    _clone = &clone;
}

// May be called with no figure there: the tab change, Init and the closing can each call it, and
// after the first call the others do nothing.
void UnitInfoDialog::DestroyCloneUnit() {
    if (_clone) _clone->DestroyNow();
    _clone = nullptr;
}

// Items put on or taken off.

// Only the dweller shown is followed: a handler left on the one shown before would refresh this card for items
// that are not its dweller's.
void UnitInfoDialog::AttachItemsChanged() {
    _itemsOf = _unit;
    // The returned number is the only means to remove the handler again, so DetachItemsChanged has
    // to run before a second attach overwrites it.
    _itemsChanged = _unit->GetEquipmentContainer().OnItemsChanged.Add([this] { OnItemsChanged(); });
}

// Removes the handler from the dweller it was put on, which need not be the one in _unit. Clearing
// _itemsOf makes a repeated call harmless, as when the card is first closed and then destroyed.
void UnitInfoDialog::DetachItemsChanged() {
    if (_itemsOf) _itemsOf->GetEquipmentContainer().OnItemsChanged.Remove(_itemsChanged);
    _itemsOf = nullptr;
    _itemsChanged = 0;
}

void UnitInfoDialog::OnItemsChanged() {
    if (!_unit) return;
    RefreshSlots();
    RefreshStats();
    // The dweller has two figures: the one in the castle is refreshed here, the one in the card's
    // frame below. The latter is dressed again in place, so it need not be made anew.
    if (auto* visual = _unit->GetComponent<UnitVisualController>()) visual->RefreshSkin();
    if (_clone) {
        if (auto* figure = _clone->GetComponent<Engine::SkeletonAnimation>()) {
            _unitViewFactory->DressPreviewFigure(*figure, *_unit->Data());
        }
    }
}

void UnitInfoDialog::OnCloseDialog() {
    DetachItemsChanged();
    DestroyCloneUnit();
}

void UnitInfoDialog::OnDestroy() {
    // The handler captures this dialog, while the container it hangs on belongs to the dweller's
    // view; left there, it would call into a destroyed dialog.
    DetachItemsChanged();
    _disposables.Dispose();
}

// Run every frame so that the time left counts down and the sign goes away by itself when it is
// over.
void UnitInfoDialog::OnUpdate() { ShowTiredOfLove(); }

void UnitInfoDialog::ShowTiredOfLove() {
    const UnitData* record = _unit && _unit->Data() ? _unit->Data().get() : nullptr;
    // Read once, so that the test and the time left rest on the same moment: with an end at 1000
    // and a clock at 940, the label gets 60.
    const std::int64_t now = _gameTime->Time();
    const bool tired = record && record->IsTiredOfLove(now);
    _tiredOfLoveObject->SetActive(tired);
    if (tired) {
        _tiredOfLoveTime->SetText(
            TimeLocalization(*_localization).Get(std::max<std::int64_t>(0, record->tiredOfLoveEndTime() - now)));
    }
}

// The settings.

void UnitInfoDialog::UnitSetHandler() {
    // The pop-up's actions call back into the dialog, so they act on the dweller shown when the
    // button is tapped.
    _unitSetButtonsView->Show([this] { OnChangeUnitName(); }, [this] { OnBanishUnit(); });
}

void UnitInfoDialog::AttributeHintHandler() { _attributeHintInfoView->Show(); }

// Opens the purchase for the dweller shown, in the own castle only. Nothing is redrawn here: the
// stars change later, through the event OnStart listens to.
void UnitInfoDialog::ShowUpgradeStarDialog() {
    if (!_unit || !_dialogManager || !_gameManager->IsNormal()) return;
    if (auto* dialog = _dialogManager->GetDialog<BuyUpgradeStarDialog>()) {
        dialog->SetUnit(_unit->Data());
        _dialogManager->ShowDialog(dialog);
    }
}

void UnitInfoDialog::OnChangeUnitName() {
    // Enabling comes first: a submitted text is accepted only while the field is enabled and
    // active.
    _unitName->SetEnabled(true);
    _unitName->Object().SetActive(true);
    _unitName->Focus();
}

void UnitInfoDialog::OnUnitNameSubmitted(const std::string& text) {
    // Catches an end of editing that the player did not ask for, such as one sent while the dialog
    // is being taken down; nothing is checked or sent then.
    if (!_unitName->Enabled() || !_unitName->Object().ActiveInHierarchy() || !_unit) {
        Engine::Log::Info(
            "UnitInfoDialog.OnUnitNameSubmitted unitName is null or not active. Probably dialog is under "
            "deconstruction");
        _unitName->SetEnabled(false);
        return;
    }
    const auto& record = _unit->Data();
    const auto check = DwellerRules::CheckUnitName(text, record->name());
    // Shows the name as the check returns it, which may differ from what was typed. A refusal puts
    // the old name back a few lines on.
    _unitName->SetText(check.name);
    if (!check.refusal.empty()) {
        if (_notification) _notification->MessageKey(check.refusal);
        _unitName->SetText(record->name());
    } else if (check.changed) {
        // The record takes the new name at once, without waiting for an answer to the call below.
        // An unchanged name reaches neither line, so nothing is sent for it.
        record->set_name(check.name);
        _gameService->SetUnitName(*record, check.name);
    }
    // Every way out of this method locks the field again; the next rename has to start from the
    // settings pop-up.
    _unitName->SetEnabled(false);
}

void UnitInfoDialog::OnBanishUnit() {
    if (!_dialogManager) return;
    auto* confirm = _dialogManager->GetDialog<ConfirmDialog>();
    if (!confirm) return;
    confirm->SetMessageByKey("banish_warning", {_unit ? _unit->Data()->name() : std::string()});
    // The dweller is looked up only when the player agrees, so TryBanishUnit tests _unit again.
    confirm->SetOKListener([this] { TryBanishUnit(); });
    // Replaces any cancel listener set before, so that refusing here does nothing else.
    confirm->SetCancelListener(nullptr);
    _dialogManager->ShowDialog(confirm);
}

// Refusal is checked first, before anything changes. After that the view is made a ghost, the
// dweller leaves its room and is sent on its way, its items move to the inventory, the game
// service is told, and the dialogs close last.
void UnitInfoDialog::TryBanishUnit() {
    if (!_unit) return;
    UnitView& view = *_unit;
    // A copy of the handle, not a reference into the view, so the record stays at hand through all
    // the steps below.
    const auto record = view.Data();
    if (const auto refusal = UnitCardRules::BanishRefusal(*record); !refusal.empty()) {
        if (_notification) _notification->MessageKey(refusal);
        return;
    }
    if (_unitViewManager) _unitViewManager->SetGhostState(view);
    // Only a room id above 0 stands for a workplace; an idle dweller has no room to leave.
    if (record->workRoomId() > 0 && _roomViewManager) {
        if (RoomView* room = _roomViewManager->GetRoomView(record->workRoomId())) room->UnitLeaveRoom(record);
    }
    if (auto* movement = view.GetComponent<UnitMovementManager>())
        movement->Move(UnitMoveStrategyType::DEPORTATION, false);
    // Needs _unit, so it comes before the card closes.
    MoveUnitEquipmentToInventory();
    _gameService->BanishUnit(*record);
    if (auto* confirm = _dialogManager ? _dialogManager->GetDialog<ConfirmDialog>() : nullptr) confirm->Hide();
    Hide();
}

// What the dweller wore goes back to the inventory, slot by slot, as the server takes it back.
void UnitInfoDialog::MoveUnitEquipmentToInventory() {
    UnitEquipmentContainer& worn = _unit->GetEquipmentContainer();
    for (const auto& item : UnitCardRules::BanishedItems(*_unit->Data())) {
        // The items are listed from the record before the loop below empties the container.
        // Without an inventory manager they are taken off but added nowhere.
        if (_inventory) _inventory->AddItem(item, true);
    }
    // A copy of the list, because RemoveEquipment changes the container while the loop runs.
    const auto wornItems = worn.UnitEquipmentList();
    for (const auto& item : wornItems) worn.RemoveEquipment(item, 1);
}

}  // namespace Vorn
