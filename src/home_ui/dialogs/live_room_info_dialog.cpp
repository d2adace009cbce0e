/*
 * Fills a dialog with one row per couple place of a room and keeps each row's countdown current.
 * Show pairs the occupants, works out how many rows the room has, and fills them; when the game
 * manager reports a normal state, OnStart also subscribes Tick to the clock, which pairs and fills
 * again before it sets the countdowns. Index i means the same couple in the list of men, the list
 * of women and the list of rows. Pair therefore has to run before FillRows, and the row count has
 * to be set before either FillRows or Tick reads it.
 */
#include "home_ui/dialogs/live_room_info_dialog.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/server_config_manager.h"
#include "castle/rules/game_manager.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/rules/room_dialog_rules.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

// An empty reference is skipped, so a part that is not linked does no harm here.
void SetShown(const Engine::Ref<Engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void UnitUIStateLiveRoom::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_manName", _manName);
    fields.Link("_womanName", _womanName);
    fields.Link("_manUnitAvatar", _manUnitAvatar);
    fields.Link("_womanUnitAvatar", _womanUnitAvatar);
    fields.Link("_manIdleIcon", _manIdleIcon);
    fields.Link("_womanIdleIcon", _womanIdleIcon);
    fields.Link("_isInLoveIcon", _isInLoveIcon);
    fields.Link("_isPregnantIcon", _isPregnantIcon);
    fields.Link("_countDownTimeImage", _countDownTimeImage);
    fields.Link("_countDownTime", _countDownTime);
}

void UnitUIStateLiveRoom::Init(std::shared_ptr<UnitData> man, std::shared_ptr<UnitData> woman) {
    _manUnitData = std::move(man);
    _womanUnitData = std::move(woman);
    // The pairs hold pointers to the members, so both sides go through the same steps without
    // copying a reference or a shared pointer.
    for (const auto& [avatar, unit] :
         {std::pair{&_manUnitAvatar, &_manUnitData}, std::pair{&_womanUnitAvatar, &_womanUnitData}}) {
        if (!*avatar) continue;
        (*avatar)->SetUnitData(*unit);
        (*avatar)->Object().SetActive(*unit != nullptr);
    }
    SetShown(_manIdleIcon, !_manUnitData);
    SetShown(_womanIdleIcon, !_womanUnitData);
    // Both names start as the localized idle text and a present dweller's name replaces it below,
    // so a reused row can't keep the name of someone who left.
    _manName->SetTextByKey("Idle");
    _womanName->SetTextByKey("Idle");
    // A countdown needs both partners. For a full couple the current countdown is left alone here,
    // because Tick fills the rows each time and hiding it would switch it off and on again.
    if (!_manUnitData || !_womanUnitData) HideCountdown();
    if (_manUnitData) _manName->SetPlainText(_manUnitData->name());
    if (_womanUnitData) _womanName->SetPlainText(_womanUnitData->name());
}

// Text and fill are set before the group is activated, so the row doesn't appear with the values
// of an earlier countdown. Of the two icons, one is on and the other off.
void UnitUIStateLiveRoom::ShowCountdown(bool inLove, const std::string& remaining, float share) {
    _countDownTime->SetText(remaining);
    _countDownTimeImage->SetFillAmount(share);
    // The image's parent is switched, not the image alone, so whatever sits under that parent
    // appears and disappears together.
    if (auto* group = _countDownTimeImage->Object().Parent()) group->SetActive(true);
    SetShown(_isInLoveIcon, inLove);
    SetShown(_isPregnantIcon, !inLove);
}

void UnitUIStateLiveRoom::HideCountdown() {
    if (auto* group = _countDownTimeImage->Object().Parent()) group->SetActive(false);
}

void LiveRoomInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("snapshot", snapshot);
    fields.Link("description", description);
    fields.Link("_livingRoomAttribute", _livingRoomAttribute);
    fields.Link("_unitTotalText", _unitTotalText);
    fields.Links("_unitUIStateLiveRoomList", _unitUIStateLiveRoomList);
}

void LiveRoomInfoDialog::Show() {
    RoomDialogBase::Show();
    const auto room = Room();
    if (!room) return;
    Pair();
    // An unlinked room, with Link 0, has one couple place; Link 2 gives three.
    _showLoversNum = static_cast<int>(room->Link() + 1);
    for (std::size_t i = 0; i < _unitUIStateLiveRoomList.size(); ++i) {
        if (auto* row = _unitUIStateLiveRoomList[i].Get())
            row->Object().SetActive(static_cast<int>(i) < _showLoversNum);
    }
    // Must follow the count above, which limits how many rows are filled.
    FillRows();
    ShowRoomPicture(snapshot.Get(), description.Get());
    // Hidden first, so the early return below leaves no capacity on display from an earlier show.
    SetShown(_livingRoomAttribute, false);
    const auto config = _configManager->GetRoomConfig(room->RoomType());
    const auto& living = config ? config->livingRoom() : nullptr;
    // Levels count from 1 and the capacity table from 0: level 3 reads entry 2, and level 0 is
    // clamped to entry 0.
    const auto i = static_cast<std::size_t>(std::max(room->Level() - 1, 0));
    if (!living || i >= living->capacity().size()) return;
    SetShown(_livingRoomAttribute, true);
    // The table's number is multiplied by the linked parts: a capacity of 4 with Link 2 shows 12.
    _unitTotalText->SetText(std::to_string(living->capacity()[i] * (room->Link() + 1)));
}

void LiveRoomInfoDialog::OnStart() {
    RoomDialogBase::OnStart();
    if (!_gameManager->IsNormal()) return;
    // The callback holds a bare this, so the subscription goes into _disposables, which OnDestroy
    // ends.
    _gameTime->Watch().Subscribe([this](std::int64_t now) { Tick(now); }).AddTo(_disposables);
}

void LiveRoomInfoDialog::OnDestroy() {
    RoomDialogBase::OnDestroy();
    _disposables.Dispose();
}

// Clearing comes first, so a room without a view leaves both lists empty and not filled with
// earlier occupants.
void LiveRoomInfoDialog::Pair() {
    _manUnitDataList.clear();
    _womanUnitDataList.clear();
    RoomView* view = GetRoomView();
    if (!view) return;
    auto couples = RoomDialogRules::PairLivingRoom(view->GetUnitsInRoom());
    _manUnitDataList = std::move(couples.men);
    _womanUnitDataList = std::move(couples.women);
}

// The lists may differ in length. With two men, one woman and three places, row 0 gets a couple,
// row 1 a man and null, and row 2 two nulls, which puts it back to idle.
void LiveRoomInfoDialog::FillRows() {
    const std::size_t rows = std::max(_manUnitDataList.size(), _womanUnitDataList.size());
    for (std::size_t i = 0; i < _unitUIStateLiveRoomList.size() && static_cast<int>(i) < _showLoversNum; ++i) {
        auto* row = _unitUIStateLiveRoomList[i].Get();
        if (!row) continue;
        if (i < rows) {
            row->Init(i < _manUnitDataList.size() ? _manUnitDataList[i] : nullptr,
                      i < _womanUnitDataList.size() ? _womanUnitDataList[i] : nullptr);
        } else {
            row->Init(nullptr, nullptr);
        }
    }
}

// The clock keeps running while the dialog is hidden; a room merged away meanwhile leaves nothing to count.
void LiveRoomInfoDialog::Tick(std::int64_t now) {
    if (!GetRoomView()) return;
    // Pairing is repeated on each tick, so dwellers who moved in or out since the last one are
    // reflected while the dialog is open.
    Pair();
    FillRows();
    for (std::size_t i = 0; i < _unitUIStateLiveRoomList.size() && static_cast<int>(i) < _showLoversNum; ++i) {
        auto* row = _unitUIStateLiveRoomList[i].Get();
        // Love and pregnancy are both read from the woman's record. A row without a woman needs
        // nothing more, as Init has already hidden its countdown.
        if (!row || i >= _womanUnitDataList.size() || !_womanUnitDataList[i]) continue;
        const UnitData& woman = *_womanUnitDataList[i];
        if (woman.IsInLove()) {
            // Clamped at zero: an end time of 100 seen at 103 gives 0, not -3, until the woman's
            // state changes.
            const std::int64_t remaining = std::max<std::int64_t>(0, woman.inLoveEndTime() - now);
            row->ShowCountdown(true, _timeLocalization->Get(remaining),
                               RoomDialogRules::RemainingShare(remaining, _configManager->InLoveDuration()));
        } else if (woman.IsPregnant()) {
            const std::int64_t remaining = std::max<std::int64_t>(0, woman.pregnantEndTime() - now);
            row->ShowCountdown(false, _timeLocalization->Get(remaining),
                               RoomDialogRules::RemainingShare(remaining, _configManager->PregnantDuration()));
        } else {
            row->HideCountdown();
        }
    }
}

}  // namespace Vorn
