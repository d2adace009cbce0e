/*
 * Draws a rune's name, icon, rarity and stats in a dialog and in picker tiles, and runs the
 * choosing of a rune for a socket. A tap on an empty socket gathers the runes held by the sockets
 * under its parent, hands them to the picker with a callback, and shows the picker; a tapped tile
 * sends its rune back through that callback, and the socket stores it, hides the picker and calls
 * OnDataChanged. A tap on a filled socket opens a popup whose buttons lead back to the same select
 * and remove steps. Init has to come before Show on both dialogs, because Show reads what Init
 * stored.
 */
#include "equipment/view/rune_views.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/stored_item.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/inventory_item_buttons_view.h"
#include "equipment/view/item_icon_views.h"
#include "records/equipment_stat_parameter.h"
#include "records/rune_entry.h"
#include "records/stored_item_data.h"

namespace Vorn {
namespace {

// Loads the wrapper for a record and hands it over as a shared rune, or gives null when the record
// loads as something other than a rune. The cast runs while the wrapper still owns the object, so
// a failed cast leaves the wrapper to delete it; release comes only after success, so that there
// is one owner at a time.
std::shared_ptr<StoredRune> RuneOf(const std::shared_ptr<StoredItemData>& record) {
    auto wrapper = StoredItem::Load(record);
    auto* rune = dynamic_cast<StoredRune*>(wrapper.get());
    if (!rune) return nullptr;
    wrapper.release();
    return std::shared_ptr<StoredRune>(rune);
}

// A rune without an entry reads as Random here and as Common in RarityOf, so the views can draw it
// without testing the entry themselves. Two such runes also count as the same kind.
RuneType TypeOf(const StoredRune& rune) {
    return rune.Entry ? static_cast<RuneType>(rune.Entry->runeType()) : RuneType::Random;
}

Rarity RarityOf(const StoredRune& rune) {
    return rune.Entry ? static_cast<Rarity>(rune.Entry->rarity()) : Rarity::Common;
}

bool SameKind(const StoredRune& left, const StoredRune& right) {
    return TypeOf(left) == TypeOf(right) && RarityOf(left) == RarityOf(right);
}

/// The rune's stats as rows; the container hides when there are none.
void ShowStats(EquipmentViewManager& rows, std::string_view rowTemplate, Engine::GameObject& container,
               const StoredRune& rune) {
    // Hidden and cleared before the early return, so a container used earlier for another rune
    // keeps neither its old rows nor its visibility when this rune has no stats.
    container.SetActive(false);
    EquipmentViewManager::ClearRows(container);
    if (!rune.Entry || rune.Entry->statParameters().empty()) return;
    container.SetActive(true);
    for (const auto& parameter : rune.Entry->statParameters()) {
        if (parameter) rows.BuildStatParameterView(rowTemplate, container, *parameter);
    }
}

}  // namespace

void RegisterRuneComponents(Engine::ComponentRegistry& registry) {
    registry.Add<RuneInfoDialog>("RuneInfoDialog");
    registry.Add<RuneItemView>("RuneItemView");
    registry.Add<EquipmentSelectRuneDialog>("EquipmentSelectRuneDialog");
    registry.Add<RuneSlotButtonsView>("RuneSlotButtonsView");
    registry.Add<RuneSlotView>("RuneSlotView");
}

// --- the rune dialog -----------------------------------------------------------------------------------------------

void RuneInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_nameText", _nameText);
    fields.Link("_descriptionText", _descriptionText);
    fields.Link("_rarityImage", _rarityImage);
    fields.Link("_iconImage", _iconImage);
    fields.Link("_statContainer", _statContainer);
    fields.Value("_statRowTemplate", _statRowTemplate);
    fields.Link("_buttonsView", _buttonsView);
}

// Only stores the rune; nothing is drawn until Show. A record that is not a rune leaves _rune
// null.
void RuneInfoDialog::Init(const std::shared_ptr<StoredItemData>& itemData) { _rune = RuneOf(itemData); }

void RuneInfoDialog::Show() {
    Dialog::Show();
    // Published even when there is no rune to draw, since OnHideComplete publishes the matching
    // false without looking at _rune either. Moving it below the null check would unbalance the
    // pair.
    _publisher->Publish(HighlightResourceEvent{true});
    if (!_rune) return;
    const RuneDef& def = _runeSettings->GetRuneDef(TypeOf(*_rune));
    _nameText->SetTextByKey(def.nameKey);
    _descriptionText->SetTextByKey(def.descriptionKey);
    _iconImage->SetSprite(def.icon);
    _rarityImage->SetSprite(_spriteSettings->GetRuneRarityIconSprite(RarityOf(*_rune)));
    ShowStats(*_equipmentViewManager, _statRowTemplate, *_statContainer, *_rune);
    _buttonsView->SetHost(this);
    _buttonsView->Init(_rune->ItemData, false, nullptr, nullptr);
}

void RuneInfoDialog::OnHideComplete() {
    Dialog::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

// --- the picker ----------------------------------------------------------------------------------------------------

void RuneItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_iconImage", _iconImage);
    fields.Link("_rarityImage", _rarityImage);
    fields.Link("_nameText", _nameText);
    fields.Link("_countText", _countText);
    fields.Link("_statContainer", _statContainer);
    fields.Value("_statRowTemplate", _statRowTemplate);
    fields.Link("_button", _button);
}

void RuneItemView::OnCreate() {
    // Added once at creation and reads _rune and _selectRuneAction at the moment of the tap, so a
    // later Init changes what the tap does without adding a second handler.
    _button->OnClick().Add([this] {
        if (_selectRuneAction) _selectRuneAction(_rune);
    });
}

void RuneItemView::Init(std::shared_ptr<StoredRune> runeData, std::int64_t runeNums,
                        std::function<void(std::shared_ptr<StoredRune>)> selectRuneAction) {
    _rune = std::move(runeData);
    _selectRuneAction = std::move(selectRuneAction);
    // A null rune leaves the labels and pictures as they were, though the rune and the action have
    // already been replaced.
    if (!_rune) return;
    const RuneDef& def = _runeSettings->GetRuneDef(TypeOf(*_rune));
    _iconImage->SetSprite(def.icon);
    _rarityImage->SetSprite(_spriteSettings->GetRuneRarityIconSprite(RarityOf(*_rune)));
    _nameText->SetTextByKey(def.nameKey);
    _countText->SetText("x" + std::to_string(runeNums));
    ShowStats(*_equipmentViewManager, _statRowTemplate, *_statContainer, *_rune);
}

void EquipmentSelectRuneDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_tileContainer", _tileContainer);
    fields.Value("_tileTemplate", _tileTemplate);
    fields.Link("_emptyNote", _emptyNote);
}

// Keeps the runes to leave out and the callback for the next Show. The list is a snapshot, so a
// socket that changes later is not noticed until Init runs again.
void EquipmentSelectRuneDialog::Init(std::vector<std::shared_ptr<StoredRune>> selected,
                                     std::function<void(std::shared_ptr<StoredRune>)> action) {
    selectedRuneList = std::move(selected);
    runeSelectedAction = std::move(action);
}

void EquipmentSelectRuneDialog::Show() {
    Dialog::Show();
    // The tiles are rebuilt on each Show, so the old ones go first; otherwise reopening the picker
    // would list the same runes twice.
    EquipmentViewManager::ClearRows(*_tileContainer);
    std::size_t shown = 0;
    // Opened on the container that was current when this dialog was constructed, and held until
    // the end of Show so that it covers the creation of the tiles.
    Engine::InjectionScope scope(*_scene);
    for (const StoredItem* item : _inventoryManager->GetByItemType(ItemType::RuneItem)) {
        auto rune = RuneOf(item->ItemData);
        if (!rune) continue;
        // Compares type and rarity, not the record. A socketed Common rune hides each Common rune
        // of its type, however many the inventory holds, while the same type in another rarity
        // stays listed.
        const bool socketed = std::any_of(selectedRuneList.begin(), selectedRuneList.end(),
                                          [&](const auto& other) { return other && SameKind(*other, *rune); });
        if (socketed) continue;
        auto& tile = _templates->Instantiate(_tileTemplate, *_tileContainer);
        // The number counts tiles made, not items visited: if the second of three runes is left
        // out, the tiles are Rune_0 and Rune_1. The same counter decides below whether the empty
        // note shows.
        tile.SetName("Rune_" + std::to_string(shown++));
        // Read before the call, because the order in which arguments are evaluated is not fixed
        // and the move may empty the pointer first.
        const std::int64_t count = rune->ItemData->count();
        tile.GetComponent<RuneItemView>()->Init(std::move(rune), count, runeSelectedAction);
    }
    _emptyNote->SetActive(shown == 0);
}

// --- the socket ----------------------------------------------------------------------------------------------------

void RuneSlotButtonsView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_changeButton", _changeButton);
    fields.Link("_removeButton", _removeButton);
    fields.Link("_buttonsContainer", _buttonsContainer);
}

void RuneSlotButtonsView::OnCreate() {
    // Listens on the popup's own object, apart from the handlers that Show puts on the two
    // buttons.
    EventTriggerListener::Get(Object()).onClick = [this](Engine::GameObject&) { Hide(); };
}

void RuneSlotButtonsView::Show(const glm::vec3& slotPosition, std::function<void()> changeAction,
                               std::function<void()> removeAction) {
    // Old handlers go first because each Show adds new ones. Without this, a popup opened for one
    // socket and then for another would change or remove the rune in both.
    _changeButton->OnClick().Clear();
    _removeButton->OnClick().Clear();
    _changeButton->OnClick().Add([this, changeAction] {
        if (changeAction) changeAction();
        Hide();
    });
    _removeButton->OnClick().Add([this, removeAction] {
        if (removeAction) removeAction();
        Hide();
    });
    // Beside the socket, in the popup's own units: its near edge 15 units back over the socket, just above it.
    if (auto* rect = _buttonsContainer->GetComponent<Engine::RectTransform>()) {
        const glm::vec3 local = Object().Transform().InverseTransformPoint(slotPosition);
        const glm::vec2 size = rect->SizeDelta();
        // For a container of 200 by 80 and a socket at local (100, 50) this gives (185, 120). With
        // a centred pivot the left edge then lies at 85 and the bottom edge at 80.
        rect->SetAnchoredPosition({local.x + size.x * 0.5f - 15.0f, local.y + size.y * 0.5f + 30.0f});
    }
    Object().SetActive(true);
}

void RuneSlotButtonsView::Hide() { Object().SetActive(false); }

void RuneSlotView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_selectButton", _selectButton);
    fields.Link("_selectedRuneButton", _selectedRuneButton);
    fields.Link("_runeIconView", _runeIconView);
}

void RuneSlotView::OnCreate() {
    _selectButton->OnClick().Add([this] { SelectRune(); });
    _selectedRuneButton->OnClick().Add([this] { ShowPopup(); });
}

// Puts the socket back to empty without calling OnDataChanged, so the owner has to refresh by
// itself. Either pointer may be null; the matching tap then does nothing.
void RuneSlotView::Init(EquipmentSelectRuneDialog* selectRuneDialog, RuneSlotButtonsView* runeSlotButtonsView) {
    _selectRuneDialog = selectRuneDialog;
    _runeData = nullptr;
    _runeSlotButtonsView = runeSlotButtonsView;
    _selectButton->Object().SetActive(true);
    _selectedRuneButton->Object().SetActive(false);
}

// The picker leaves out what the other sockets under the same parent already hold.
void RuneSlotView::SelectRune() {
    if (!_selectRuneDialog) return;
    std::vector<std::shared_ptr<StoredRune>> socketed;
    if (auto* parent = Object().Parent()) {
        // This socket is among the children too, so when a filled socket is changed, the rune it
        // holds now is also left out of the picker.
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (auto* socket = parent->Child(i).GetComponent<RuneSlotView>(); socket && socket->RuneData())
                socketed.push_back(socket->RuneData());
        }
    }
    // The callback stays in the dialog after this call, so it holds a Ref and tests it before use
    // instead of relying on a bare this.
    const Engine::Ref<RuneSlotView> self(this);
    _selectRuneDialog->Init(std::move(socketed), [self](std::shared_ptr<StoredRune> rune) {
        if (self) self->OnRuneSelected(std::move(rune));
    });
    _selectRuneDialog->Show();
}

// A null rune is ignored and leaves the socket and the picker as they are. The new rune is stored
// before OnDataChanged is called, so a handler that reads RuneData sees it.
void RuneSlotView::OnRuneSelected(std::shared_ptr<StoredRune> rune) {
    if (!rune) return;
    _runeData = std::move(rune);
    _selectButton->Object().SetActive(false);
    _selectedRuneButton->Object().SetActive(true);
    _runeIconView->Init(TypeOf(*_runeData), RarityOf(*_runeData));
    if (_selectRuneDialog) _selectRuneDialog->Hide();
    OnDataChanged.Call();
}

void RuneSlotView::ShowPopup() {
    if (!_runeSlotButtonsView) return;
    // Passes the socket's world position; the popup turns it into its own local units, so the two
    // need not share a parent.
    _runeSlotButtonsView->Show(
        Object().Transform().Position(), [this] { SelectRune(); }, [this] { RemoveRune(); });
}

// The icon view keeps its last picture, hidden with its button, until the next chosen rune draws
// over it.
void RuneSlotView::RemoveRune() {
    _runeData = nullptr;
    _selectedRuneButton->Object().SetActive(false);
    _selectButton->Object().SetActive(true);
    OnDataChanged.Call();
}

}  // namespace Vorn
