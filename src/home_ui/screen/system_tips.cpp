/*
 * Gathers tip events, offers them through a button and takes the player to the dweller or room
 * concerned. SystemNewTipsButton holds the tips; a tap retires the newest kind in the preferences
 * and hands it to SystemNewTipsDialog, which picks the texts by kind. The dialog's own button then
 * calls the ITipGuide, which CastleTipGuide implements with the camera and the room selection.
 * Kind and record travel together, since the kind decides which field of the record is read.
 */
#include "home_ui/screen/system_tips.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_info.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/platform/preferences.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "home_ui/rules/home_screen_rules.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "kit/tip_flags.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

// One row per kind, holding the localization keys of the message and of the button label.
struct TipTexts {
    SystemTipsType type;
    std::string_view text;
    std::string_view button;
};

constexpr TipTexts Texts[] = {
    {SystemTipsType::normal, "", "gocheck"},
    {SystemTipsType::havemanoutside, "havemanoutside", "gocheck"},
    {SystemTipsType::havebady, "havebady", "gocheck"},
    {SystemTipsType::trainfinish, "trainfinish", "gocheck"},
    {SystemTipsType::cardupgrade, "cardupgrade", "gocheck"},
    {SystemTipsType::BarracksUpgrade, "barracksUpgradetTips", "confirm"},
    {SystemTipsType::hasNewPVPDefendHistory, "new_PVP_DefendHistory_Tips", "gocheck"},
};

}  // namespace

// --- SystemNewTipsDialog -------------------------------------------------------------------------------------------

void SystemNewTipsDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_localizedText", _localizedText);
    fields.Link("_buttonText", _buttonText);
    fields.Link("_getRewardButton", _getRewardButton);
    fields.Link("_npcPortrait", _npcPortrait);
}

void SystemNewTipsDialog::OnCreate() {
    Dialog::OnCreate();
    _getRewardButton->OnClick().Add([this] { GetReward(); });
}

void SystemNewTipsDialog::Show() {
    Dialog::Show();
    SetNpcIcon("housekeeper2");
}

void SystemNewTipsDialog::SetNpcIcon(std::string_view npcIconName) {
    _npcPortrait->SetSprite(_spriteSettings->GetNpcIcon(npcIconName));
}

// Stores the tip that GetReward will act on, so it must run for each tip shown; otherwise the
// button would lead to the previous one.
void SystemNewTipsDialog::RefreshLayer(SystemTipsType tipType, TipRecord record) {
    _tipsType = tipType;
    _object = record;
    const auto texts =
        std::find_if(std::begin(Texts), std::end(Texts), [&](const auto& t) { return t.type == tipType; });
    // A kind without a row keeps the labels as they are, though its kind and record are already
    // stored.
    if (texts == std::end(Texts)) return;
    if (!texts->text.empty()) _localizedText->SetTextByKey(std::string(texts->text));
    _buttonText->SetTextByKey(std::string(texts->button));
}

void SystemNewTipsDialog::GetReward() {
    // The guide is optional. Without one, or for a kind the switch does not name, the button just
    // closes the dialog.
    if (auto* guide = _tutorialViewController.Get()) {
        // The guide takes 32-bit ids while the record holds 64 bits, so a unit id must not exceed
        // 2147483647 to arrive unchanged.
        const auto unit = static_cast<std::int32_t>(_object.unitId);
        switch (_tipsType) {
            case SystemTipsType::havemanoutside: guide->ShowArrowOutSideUnit(unit); break;
            case SystemTipsType::havebady:
            case SystemTipsType::trainfinish: guide->ShowArrowUnitInRoom(unit); break;
            case SystemTipsType::cardupgrade: guide->ShowRoomOfCenter(_object.roomType); break;
            default: break;
        }
    }
    Close();
}

// --- SystemNewTipsButton -------------------------------------------------------------------------------------------

void SystemNewTipsButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_effectObject", _effectObject);
    fields.Value("_rotateSpeed", _rotateSpeed);
}

void SystemNewTipsButton::OnCreate() {
    // A ClickAction already on the object is reused and its handler replaced; otherwise one is
    // added.
    auto& click = GetComponent<ClickAction>() ? *GetComponent<ClickAction>() : Object().AddComponent<ClickAction>();
    click.onClick = [this] { Open(); };
    // The braces fill only the record's unitId; its roomType stays None.
    _publisher->Receive<HaveManOutSideEvent>()
        .Subscribe([this](const HaveManOutSideEvent& e) { Offer(SystemTipsType::havemanoutside, {e.unitid}); })
        .AddTo(_disposables);
    _publisher->Receive<HaveBadyEvent>()
        .Subscribe([this](const HaveBadyEvent& e) { Offer(SystemTipsType::havebady, {e.unitid}); })
        .AddTo(_disposables);
    _publisher->Receive<TrainfinishEvent>()
        .Subscribe([this](const TrainfinishEvent& e) { Offer(SystemTipsType::trainfinish, {e.unitid}); })
        .AddTo(_disposables);
    // Checked after subscribing, so a tip taken in during the subscriptions would keep the button
    // visible.
    Object().SetActive(!_systemTipsTypesDic.empty());
}

void SystemNewTipsButton::OnUpdate() {
    auto& turn = _effectObject->Transform();
    // Scaling by the frame's delta keeps the speed independent of the frame rate: at speed 300, a
    // delta of 0.02 gives a step of -6 degrees about z.
    const float degrees = -Time().delta * _rotateSpeed;
    turn.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)) * turn.LocalRotation());
}

// One tip a kind in a home scene; a retired kind is never offered.
void SystemNewTipsButton::Offer(SystemTipsType type, TipRecord record) {
    // The list thus holds at most one entry per kind, and the first record wins: if dwellers 7 and
    // then 9 raise havebady, the tip leads to 7.
    const bool held = std::any_of(_systemTipsTypesDic.begin(), _systemTipsTypesDic.end(),
                                  [type](const auto& entry) { return entry.first == type; });
    if (held || !IsTipOpen(*_preferences, type)) return;
    Object().SetActive(true);
    _systemTipsTypesDic.emplace_back(type, record);
}

// The shown kind stays held, so it is not offered again in this scene; earlier kinds wait for the next scene.
void SystemNewTipsButton::Open() {
    if (_systemTipsTypesDic.empty()) return;
    // The entry is copied, so it stays valid even if an offer arriving while the dialog opens
    // makes the vector grow.
    const auto [type, record] = _systemTipsTypesDic.back();
    if (auto* dialog = _dialogManager->GetDialog<SystemNewTipsDialog>()) {
        // The kind is retired only once a dialog is at hand. Without one it stays open in the
        // preferences, though the button hides either way.
        RetireTip(*_preferences, type);
        dialog->Show();
        dialog->RefreshLayer(type, record);
    }
    Object().SetActive(false);
}

// --- CastleTipGuide ------------------------------------------------------------------------------------------------

// The camera goes where the tip points, and the selection follows it: a room shown is the one selected, so the bar
// names what is on screen, and a dweller shown leaves no room selected behind it.
void CastleTipGuide::ShowRoom(std::int64_t roomId) {
    auto* rooms = _roomViewManager.Get();
    auto* camera = _camera.Get();
    RoomView* view = rooms ? rooms->GetRoomView(roomId) : nullptr;
    // Everything is resolved before anything changes, so an unknown room or an absent camera
    // leaves the selection as it was.
    if (!view || !camera) return;
    if (rooms->GetSelectedRoomView() != view) rooms->SelectRoomView(view);
    camera->FrameInView(RoomViewManager::RoomBox(*view));
}

void CastleTipGuide::ShowDweller(std::int64_t unitId) {
    auto* units = _unitViewManager.Get();
    UnitView* view = units ? units->GetUnit(unitId) : nullptr;
    // This comes before the selection is cleared, so an id without a view leaves the selected room
    // alone.
    if (!view) return;
    if (auto* rooms = _roomViewManager.Get()) rooms->SelectNoRoom();
    view->PointToUnitSelf();
    view->CameraFocusUnit();
}

// Both unit arrows end in ShowDweller, because the view is looked up by id whether the dweller is
// in a room or outside.
void CastleTipGuide::ShowArrowUnitInRoom(std::int32_t unitId) { ShowDweller(unitId); }

void CastleTipGuide::ShowArrowOutSideUnit(std::int32_t unitId) { ShowDweller(unitId); }

// The type is first resolved to one room's id; with no such room, camera and selection stay put.
void CastleTipGuide::ShowRoomOfCenter(RoomType roomType) {
    auto* rooms = _roomManager.Get();
    const auto room = rooms ? rooms->GetRoom(roomType) : nullptr;
    if (room) ShowRoom(room->RoomId());
}

}  // namespace Vorn
