/*
 * Shows what a room's next level costs and changes, and starts the upgrade in one of two ways.
 * Show hides the sections of the last room, remembers the room and the finish-now price, sets both
 * buttons, and then lets the next level's rules pick the section to fill. The button handlers work
 * on that remembered room and ask the room service again before acting, since the castle may have
 * changed while the dialog was open. On success they close the dialogs first and hand the room
 * over afterwards.
 */
#include "home_ui/dialogs/room_upgrade_dialog.h"

#include <cmath>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/log_event.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_hooks.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/rules/room_dialog_rules.h"
#include "records/room_data.h"

namespace Vorn {

// Link connects objects of the layout, while Value and Sprite fill strings that are later passed
// on as sprite names. The spelling of the names has to match the layout's.
void RoomUpgradeDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("snapshot", snapshot);
    fields.Link("description", description);
    fields.Link("upgradeTime", upgradeTime);
    fields.Link("_UpgradeTimeIcon", _UpgradeTimeIcon);
    fields.Link("diamondCost", diamondCost);
    fields.Link("upgradeButton", upgradeButton);
    fields.Value("readySprite", readySprite);
    fields.Value("readyPressedSprite", readyPressedSprite);
    fields.Value("refusedSprite", refusedSprite);
    fields.Value("refusedPressedSprite", refusedPressedSprite);
    fields.Link("finishButton", finishButton);
    fields.Link("_resourceViews", _resourceViews);
    fields.Link("_premiumActive", _premiumActive);
    fields.Link("_premiumUnactive", _premiumUnactive);
    fields.Link("_premiumUnactiveText", _premiumUnactiveText);
    fields.Sprite("premiumActiveSprite", premiumActiveSprite);
    fields.Sprite("premiumUnactiveSprite", premiumUnactiveSprite);
    fields.Link("_commonContainer", _commonContainer);
    fields.Link("_throneContainer", _throneContainer);
    fields.Link("_throneUpgradeContainer", _throneUpgradeContainer);
    fields.Link("_throneUpgradeRoomInfoTemplate", _throneUpgradeRoomInfoTemplate);
    fields.Link("_requiredThroneContainer", _requiredThroneContainer);
    fields.Link("_requiredThroneText", _requiredThroneText);
    fields.Link("_capacityAttribute", _capacityAttribute);
    fields.Link("_storageCapcityResouceImage", _storageCapcityResouceImage);
    fields.Link("_storageCapacityText", _storageCapacityText);
    fields.Link("_increaseStorageCapactiyText", _increaseStorageCapactiyText);
    fields.Link("_productionAttribute", _productionAttribute);
    fields.Link("_productionResouceImage", _productionResouceImage);
    fields.Link("_producionPerhourText", _producionPerhourText);
    fields.Link("_increaseProductionPerhourText", _increaseProductionPerhourText);
    fields.Link("_productionResouceImage2", _productionResouceImage2);
    fields.Link("_producionCapactiyText", _producionCapactiyText);
    fields.Link("_increaseProductionCapactiyText", _increaseProductionCapactiyText);
    fields.Link("_trainingAttribute", _trainingAttribute);
    fields.Link("_unitStatImage", _unitStatImage);
    fields.Link("_statValueText", _statValueText);
    fields.Link("_increaseStatValueText", _increaseStatValueText);
    fields.Link("_livingRoomAttribute", _livingRoomAttribute);
    fields.Link("_unitTotalText", _unitTotalText);
    fields.Link("_increaseUnitTotalText", _increaseUnitTotalText);
    fields.Link("_barracksAttribute", _barracksAttribute);
    fields.Link("_barracksNum1", _barracksNum1);
    fields.Link("_barracksNum2", _barracksNum2);
    _clanHall.Bind(fields);
}

void RoomUpgradeDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    upgradeButton->OnClick().Add([this] { Upgrade(); });
    finishButton->OnClick().Add([this] { FinishNow(); });
}

namespace {

// Parts a layout leaves out are skipped here and in SetText, so the callers need no checks of
// their own.
void SetShown(const Engine::Ref<Engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string Increase(std::int64_t amount) { return "+" + std::to_string(amount); }

}  // namespace

// The dialog is used for one room after another, and a showing turns on only the sections it
// needs. Without this step a storage's capacity would still stand beside the next room's numbers.
void RoomUpgradeDialog::HideSections() {
    for (const auto* part : {&_commonContainer, &_throneContainer, &_requiredThroneContainer, &_capacityAttribute,
                             &_productionAttribute, &_trainingAttribute, &_livingRoomAttribute, &_barracksAttribute}) {
        SetShown(*part, false);
    }
    _clanHall.Hide();
}

void RoomUpgradeDialog::Show() {
    RoomDialogBase::Show();
    HideSections();
    // Assigned before the check, so a showing without a room also clears the last one, and the
    // button handlers then do nothing.
    _room = Room();
    if (!_room) return;
    const bool premium = _premiumAccountManeger && _premiumAccountManeger->IsPremium();
    const auto config = _configManager->GetRoomConfig(_room->RoomType());
    const std::int32_t level = _room->Level();
    const glm::vec4 white = _colorSettings ? _colorSettings->textColorWhite : glm::vec4(1.0f);
    // A room type without a config takes the same path as a room at its top level: no price, and
    // both buttons off.
    if (config && level < config->MaxLevel()) {
        const std::int64_t duration = config->GetUpgradeDuration(level);
        WriteDuration(duration, premium);
        // A level with no cost configured counts as an empty cost, so the finish-now price then
        // comes from the time alone.
        const Costs costs = config->GetUpgradeCost(level, _room->Link()).value_or(Costs{});
        _resourceViews->SetResources(costs, true);
        // The finish-now price counts the whole configured time: premium shortens only a timed upgrade.
        _price = _resourceManager->CalcDiamondEquivalent(&costs, duration);
        const bool hasDiamond = _resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, _price);
        SetText(diamondCost, std::to_string(_price));
        // The price turns red only when the diamonds fall short and colour settings exist; the
        // second test also guards the dereference.
        diamondCost->SetColour(hasDiamond || !_colorSettings ? white : _colorSettings->textColorRed);
        upgradeButton->SetInteractable(true);
        // A refusal changes only the art. The button stays enabled so that a tap can reach
        // Upgrade, which tells the reason.
        const bool refused = static_cast<bool>(_roomManager->CanUpgradeRoom(*_room));
        upgradeButton->SetSprites(refused ? refusedSprite : readySprite,
                                  refused ? refusedPressedSprite : readyPressedSprite);
        finishButton->SetInteractable(true);
        // Must come after both buttons are enabled, because it disables them again when the throne
        // is too low.
        ShowNextLevel(*_room);
    } else {
        _price = 0;
        upgradeTime->SetTextByKey("max_level");
        upgradeButton->SetInteractable(false);
        SetText(diamondCost, "0");
        diamondCost->SetColour(white);
        finishButton->SetInteractable(false);
    }
    ShowPremium(premium);
    // Paired with the false sent in OnHideComplete. A showing that returned early for lack of a
    // room sends no true, so listeners can receive a false on its own.
    _publisher->Publish(HighlightResourceEvent{true});
}

void RoomUpgradeDialog::OnHideComplete() {
    RoomDialogBase::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

// Takes the unshortened time in seconds; premium only changes how it is written, in yellow and
// multiplied.
void RoomUpgradeDialog::WriteDuration(std::int64_t seconds, bool premium) {
    if (!premium) {
        upgradeTime->SetText(_timeLocalization->Get(seconds));
        return;
    }
    const float multiplier = _configManager->PremiumRoomUpgradeTimeMultiplier();
    // Rounded up to a whole second: 101 seconds at a multiplier of 0.5 are 50.5 and show as 51.
    const auto shortened = static_cast<std::int64_t>(std::ceil(static_cast<float>(seconds) * multiplier));
    upgradeTime->SetText("<color=#ffff00>" + _timeLocalization->Get(shortened) + "</color>");
}

// The discount text is written in both cases, while the two premium parts exclude each other and
// the clock icon follows the same flag.
void RoomUpgradeDialog::ShowPremium(bool premium) {
    SetShown(_premiumActive, premium);
    SetShown(_premiumUnactive, !premium);
    SetText(_premiumUnactiveText,
            RoomDialogRules::PremiumDiscountText(_configManager->PremiumRoomUpgradeTimeMultiplier()));
    _UpgradeTimeIcon->SetSprite(premium ? premiumActiveSprite : premiumUnactiveSprite);
}

// The throne returns before the throne level check, so it is never held back by its own level.
// Other rooms show their picture, then the check, then what changes, and the changes are shown
// even when the throne is too low.
void RoomUpgradeDialog::ShowNextLevel(const RoomData& room) {
    if (room.IsThroneRoom()) {
        // The throne's own picture, not the last room's: its next level is told by what it unlocks alone.
        snapshot->SetSprite(SnapshotSprite(room.RoomType()));
        SetShown(_throneContainer, true);
        ShowThroneUnlocks(room.Level() + 1);
        return;
    }
    SetShown(_commonContainer, true);
    description->Object().SetActive(true);
    ShowRoomPicture(snapshot.Get(), description.Get());
    const std::int64_t missing = RoomDialogRules::MissingThroneLevel(
        _roomManager->Rules(), room, RoomRules::ThroneLevel(_roomManager->GetAllRooms()));
    // Zero or less means the throne is high enough. Otherwise the number goes into the message,
    // and both ways to the next level are closed, the one paid in diamonds too.
    if (missing > 0) {
        SetShown(_requiredThroneContainer, true);
        _requiredThroneText->Text().SetTextByKeyWith("required_throneroom", missing);
        upgradeButton->SetInteractable(false);
        finishButton->SetInteractable(false);
    }
    const auto config = _configManager->GetRoomConfig(room.RoomType());
    if (config) ShowAttributes(RoomDialogRules::GetNextLevel(*config, room));
}

// Turns on the one section that fits the kind of room. The meaning of the two value pairs depends
// on that kind: for production, first is the hourly rate and second the capacity, while the other
// kinds that show an increase use first alone. A pair of 500 and 250 reads "500" and "+250".
void RoomUpgradeDialog::ShowAttributes(const RoomDialogRules::NextLevel& next) {
    using Kind = RoomDialogRules::NextLevel::Kind;
    // Without sprite settings the image keeps the sprite it has, and the numbers are still
    // written.
    const auto icon = [this](const Engine::Ref<Engine::UiImage>& image, ResourceType resource) {
        if (image && _spriteSettings) image->SetSprite(_spriteSettings->GetResourceIconSprite(resource));
    };
    switch (next.kind) {
        case Kind::Storage:
            SetShown(_capacityAttribute, true);
            icon(_storageCapcityResouceImage, next.resource);
            SetText(_storageCapacityText, std::to_string(next.first.current));
            SetText(_increaseStorageCapactiyText, Increase(next.first.increase));
            break;
        case Kind::Production:
            SetShown(_productionAttribute, true);
            icon(_productionResouceImage, next.resource);
            icon(_productionResouceImage2, next.resource);
            SetText(_producionPerhourText, std::to_string(next.first.current));
            SetText(_increaseProductionPerhourText, Increase(next.first.increase));
            SetText(_producionCapactiyText, std::to_string(next.second.current));
            SetText(_increaseProductionCapactiyText, Increase(next.second.increase));
            break;
        case Kind::Training:
            SetShown(_trainingAttribute, true);
            if (_unitStatSettings) _unitStatImage->SetSprite(_unitStatSettings->GetIcon(next.stat));
            SetText(_statValueText, std::to_string(next.first.current));
            SetText(_increaseStatValueText, Increase(next.first.increase));
            break;
        case Kind::LivingRoom:
            SetShown(_livingRoomAttribute, true);
            SetText(_unitTotalText, std::to_string(next.first.current));
            SetText(_increaseUnitTotalText, Increase(next.first.increase));
            break;
        case Kind::ClanHall: ShowClanHall(_clanHall, description.Get(), next.requests); break;
        // Barracks show two levels instead of a value and its increase: at level 3 the labels read
        // 3 and 4.
        case Kind::Barracks:
            SetShown(_barracksAttribute, true);
            SetText(_barracksNum1, std::to_string(next.level));
            SetText(_barracksNum2, std::to_string(next.level + 1));
            break;
        // Nothing to compare, so the sections stay hidden and only the picture, cost and time tell
        // of the upgrade.
        case Kind::None: break;
    }
}

void RoomUpgradeDialog::ShowThroneUnlocks(std::int32_t throneLevel) {
    FillThroneUnlocks(*_throneUpgradeContainer, *_throneUpgradeRoomInfoTemplate, *_configManager, throneLevel);
}

void RoomUpgradeDialog::Upgrade() {
    // Taps are dropped while the dialog is still opening or already closing, so a second tap
    // during the closing cannot start the upgrade twice.
    if (!Answering() || !_room) return;
    // The refusal tests true when the castle says no, and its key names the message. The dialog
    // stays open, so the player can still choose to finish with diamonds.
    if (const RoomRefusal refusal = _roomManager->CanUpgradeRoom(*_room)) {
        if (_notification) _notification->MessageKey(refusal.key);
        return;
    }
    upgradeButton->SetInteractable(false);
    // The local copy keeps the room alive and unchanged through the calls below, even if closing
    // the dialogs leads to another showing that replaces the member.
    const auto room = _room;
    _dialogManager->HideAllDialog();
    _roomManager->UpgradeRoom(room);
    // Logged only after the upgrade was asked for, so refused taps leave no entry. The level is
    // read at this point, after the call.
    if (_logEvent) {
        _logEvent->Log("room_upgrade_click", {LogEvent::Parameter("room_type", ToString(room->RoomType())),
                                              LogEvent::Parameter("room_id", room->RoomId()),
                                              LogEvent::Parameter("room_level", std::int64_t{room->Level()})});
    }
}

// The diamonds are counted again at the tap: those the dialog saw may have been spent while it was open.
void RoomUpgradeDialog::FinishNow() {
    if (!Answering() || !_room) return;
    // An empty key means nothing restricts the upgrade. This is a different question from the one
    // in Upgrade, as this way is paid in diamonds and not in resources.
    if (const std::string key = _roomManager->GetUpgradeRestrictMessages(*_room); !key.empty()) {
        if (_notification) _notification->MessageKey(key);
        return;
    }
    // The stock is read afresh, but the price is the one worked out in Show and written on the
    // dialog, so the player is measured against the number on the screen.
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, _price)) {
        if (_notification) _notification->MessageKey("not_enough_diamond");
        return;
    }
    finishButton->SetInteractable(false);
    const auto room = _room;
    // Same order as in Upgrade: the button is off and the dialogs are told to close before the
    // room service changes the room.
    _dialogManager->HideAllDialog();
    _roomManager->UpgradeRoomDirectly(room);
}

}  // namespace Vorn
