/*
 * Runs three dialogs that are each given a dweller's view first and shown afterwards. The birth
 * dialog changes the records and the scene as it shows, then lets the player rename the newborn.
 * The child's card follows the game clock and the ready event while it is open, and hands the
 * claim to the marker over the child's head. The grown-up dialog draws its dweller in Init and
 * leads the camera there when its button is pressed.
 */
#include "dwellers/view/life_event_dialogs.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "castle/rules/game_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_portrait.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "protocol/i_game_service.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// The prefix "_father" links the fields "_fatherAvatar" and "_fatherName".
void BindCard(Engine::Fields& fields, std::string_view prefix, DwellerCard& card) {
    fields.Link(std::string(prefix) + "Avatar", card.body);
    fields.Link(std::string(prefix) + "Name", card.name);
}

// With lit at 3, the images 0 to 2 show and the rest are hidden; 0 hides them all.
void ShowStars(const std::vector<Engine::Ref<Engine::UiImage>>& stars, std::int64_t lit) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->Object().SetActive(static_cast<std::int64_t>(i) < lit);
    }
}

}  // namespace

// Null empties the card: the portrait is hidden and the name cleared. Either part may be unlinked,
// as the name is on the newborn's card.
void DwellerCard::Show(const std::shared_ptr<UnitData>& unit) const {
    if (body) {
        body->Object().SetActive(unit != nullptr);
        body->SetUnitData(unit);
    }
    if (name) name->SetPlainText(unit ? unit->name() : std::string());
}

// The birth.

void UnitBirthDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_okButton", _okButton);
    fields.Link("_childNameInput", _childNameInput);
    fields.Link("_editNameButton", _editNameButton);
    // The newborn's name is the one in the input, which the player may change: its card is a portrait alone.
    fields.Link("_childAvatar", _child.body);
    BindCard(fields, "_father", _father);
    BindCard(fields, "_mother", _motherCard);
}

void UnitBirthDialog::OnCreate() {
    Dialog::OnCreate();
    _okButton->OnClick().Clear();
    // OK only closes the dialog, as the birth has already happened in Show.
    _okButton->OnClick().Add([this] { Hide(); });
    _editNameButton->OnClick().Clear();
    _editNameButton->OnClick().Add([this] { OnEditNameClick(); });
    _childNameInput->OnEndEdit().Clear();
    _childNameInput->OnEndEdit().Add([this](const std::string& typed) { OnChildNameSubmitted(typed); });
}

// Has to be called before Show, which performs the birth for whichever mother is set here.
void UnitBirthDialog::SetInfo(UnitView& mother) { _mother = mother; }

std::shared_ptr<UnitData> UnitBirthDialog::Father() const {
    if (!_mother || !_mother->Data()) return nullptr;
    return _unitManager->GetFather(*_mother->Data());
}

void UnitBirthDialog::Show() {
    Dialog::Show();
    GiveBirth();
}

// A missing child or father ends this before any record or card is touched, though the dialog
// itself is already open by then.
void UnitBirthDialog::GiveBirth() {
    if (!_mother || !_mother->Data()) return;
    const auto mother = _mother->Data();
    if (!mother->PregnantBaby) {
        Engine::Log::Error("unit gives birth but doesn't have PregnantBaby.");
        return;
    }
    const auto father = Father();
    if (!father) {
        Engine::Log::Error("Can't find unit's father.");
        return;
    }
    // The name stays locked until the edit button is pressed.
    _childNameInput->SetEnabled(false);
    _father.Show(father);
    _motherCard.Show(mother);
    const std::int64_t birthTime = _gameTime->Time();
    _editNameButton->Object().SetActive(true);
    _child.Show(nullptr);

    // A pointer of its own keeps the child at hand whatever the birth does to the mother's record.
    auto child = mother->PregnantBaby;
    child->set_birthTime(birthTime);
    // The roster takes the birth before the scene does, and both the child's record and the roster
    // get the one time read above.
    _unitManager->UnitGiveBirth(*mother, child, birthTime);
    if (_unitViewManager) _unitViewManager->UnitGiveBirth(*_mother, child);
    _childData = child;
    _childNameInput->SetText(child->name());
    _child.Show(child);
    // Published last, so that listeners find the records, the views and this dialog already up to
    // date.
    _publisher->Publish(UnitBirthEvent{});
}

void UnitBirthDialog::OnEditNameClick() {
    _childNameInput->SetEnabled(true);
    _childNameInput->Object().SetActive(true);
    _childNameInput->Focus();
}

void UnitBirthDialog::OnChildNameSubmitted(const std::string& typed) {
    // Set ahead of the checks, because OnUpdate has to lock the field again after a refused or
    // unchanged name as well.
    _deselectUnitName = true;
    if (!_childData) return;
    // A refused name gives a message and puts the old one back. An accepted one is shown as the
    // rules return it, but is stored and sent only if it differs from the current name.
    const auto check = DwellerRules::CheckUnitName(typed, _childData->name());
    if (!check.refusal.empty()) {
        if (_notification) _notification->MessageKey(check.refusal);
        _childNameInput->SetText(_childData->name());
        return;
    }
    _childNameInput->SetText(check.name);
    if (!check.changed) return;
    _childData->set_name(check.name);
    _gameService->SetUnitName(*_childData, check.name);
}

void UnitBirthDialog::OnUpdate() {
    // Leaving the field waits a frame, so that the edit that ended it has been handled first.
    if (!_deselectUnitName) return;
    _deselectUnitName = false;
    _childNameInput->SetEnabled(false);
}

// The child's card.

void BabyInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    BindCard(fields, "_baby", _card);
    fields.Link("_grownTimeObj", _grownTimeObj);
    fields.Link("_growTime", _growTime);
    fields.Link("_TimeText", _TimeText);
    fields.Link("_grownButton", _grownButton);
}

void BabyInfoDialog::Init(UnitView& child) {
    _unitView = child;
    _card.Show(child.Data());
}

void BabyInfoDialog::OnStart() {
    if (_gameManager->IsNormal()) _grownButton->OnClick().Add([this] { OnGrownButtonOnClick(); });
}

// Both the time and the button start hidden, so outside the normal mode, or without a child, the
// card shows neither.
void BabyInfoDialog::Show() {
    Dialog::Show();
    _grownTimeObj->SetActive(false);
    _grownButton->Object().SetActive(false);
    if (!_gameManager->IsNormal() || !_unitView || !_unitView->Data()) return;
    _grownTimeObj->SetActive(true);
    UpdateTime(_gameTime->Time());
    // A child that is already ready needs no clock or event, only the button.
    if (_unitView->Data()->ReadyToGrowUp) {
        ShowGrowButton();
        return;
    }
    // Showing the card again without hiding it would otherwise leave two sets of subscriptions
    // running.
    _disposables.Clear();
    _gameTime->Watch().Subscribe([this](std::int64_t time) { UpdateTime(time); }).AddTo(_disposables);
    // The id is copied into the filter, so events of other children are ignored without reaching
    // back to the view.
    const auto id = _unitView->Data()->id();
    _publisher->Receive<UnitReadyToGrowUpEvent>()
        .Where([id](const UnitReadyToGrowUpEvent& event) { return event.unitId == id; })
        .Subscribe([this] { ShowGrowButton(); })
        .AddTo(_disposables);
}

void BabyInfoDialog::ShowGrowButton() {
    _grownTimeObj->SetActive(false);
    _grownButton->Object().SetActive(true);
}

// Runs on clock ticks too, so the view and the rules are tested every time rather than once in
// Show.
void BabyInfoDialog::UpdateTime(std::int64_t time) {
    if (!_unitView || !_unitView->Data()) return;
    const auto& rules = _config->GetUnitConfig();
    if (!rules) return;
    const auto& child = *_unitView->Data();
    _growTime->SetFillAmount(DwellerRules::GrowUpFill(*rules, child, time));
    _TimeText->SetPlainText(TimeLocalization(*_localization).Get(DwellerRules::GrowUpTimeLeft(*rules, child, time)));
}

void BabyInfoDialog::OnGrownButtonOnClick() {
    if (_unitView) {
        if (auto* marker = _unitView->GetComponentInChildren<BirthIndicator>(true)) {
            // A successful claim takes the marker off through the view; otherwise the marker's
            // object is destroyed directly. The card closes in either case, and also when there is
            // no marker.
            if (marker->Claim()) {
                _unitView->RemoveStatusIndicator(*marker);
            } else {
                marker->Object().Destroy();
            }
        }
    }
    Hide();
}

void BabyInfoDialog::Hide() {
    Dialog::Hide();
    // Clear and not Dispose, since the next Show adds its subscriptions to the same set.
    _disposables.Clear();
}

void BabyInfoDialog::OnDestroy() { _disposables.Dispose(); }

// Grown up.

void UnitGrownUpDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_button", _button);
    BindCard(fields, "_unit", _card);
    fields.Links("_stars", _stars);
}

void UnitGrownUpDialog::Init(UnitView& view) {
    _unitView = view;
    const auto& unit = view.Data();
    // Everything is drawn afresh for this dweller: nothing of the one announced before may stay.
    ShowStars(_stars, unit ? unit->Stars() : 0);
    _card.Show(unit);
}

void UnitGrownUpDialog::OnStart() {
    _button->OnClick().Add([this] { OnButton(); });
}

void UnitGrownUpDialog::OnButton() {
    // The dialog closes even if the dweller's view has gone meanwhile; only the pointer and the
    // camera need it.
    Hide();
    if (!_unitView) return;
    _unitView->PointToUnitSelf();
    _unitView->CameraFocusUnit();
}

}  // namespace Vorn
