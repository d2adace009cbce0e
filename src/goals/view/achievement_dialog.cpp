/*
 * Draws the achievement dialog, its rows with their stars, the overall progress and the badge that
 * counts claimable rewards. The achievement manager holds the state: the views read entries,
 * levels and indexes from it and redraw when its events or its claim count change. Show builds the
 * rows on the first opening and afterwards refreshes and reorders the same ones. A claim runs from
 * the row's button to the manager and comes back as an event, which unlocks the row and redraws
 * it.
 */
#include "goals/view/achievement_dialog.h"

#include <algorithm>

#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "goals/rules/achievement_manager.h"
#include "goals/view/quest_dialog.h"
#include "kit/room_settings.h"
#include "records/achievement_data.h"
#include "records/achievement_entry.h"
#include "records/achievement_level_data.h"
#include "records/achievement_level_reward.h"
#include "records/game_resource.h"
#include "records/reward_data.h"

namespace Vorn {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The filled part of a bar, from 0 to 1. 30 of 50 gives 0.6 and 70 of 50 is cut to 1. A total of
// zero or less gives an empty bar instead of a division by zero.
float Share(std::int64_t done, std::int64_t of) {
    if (done <= 0 || of <= 0) return 0.0f;
    return std::clamp(static_cast<float>(done) / static_cast<float>(of), 0.0f, 1.0f);
}

}  // namespace

// The names are the strings by which scene data refers to these components, so they must match
// that data exactly.
void RegisterAchievementComponents(Engine::ComponentRegistry& registry) {
    registry.Add<AchievementDialog>("AchievementDialog");
    registry.Add<AchievementItemView>("AchievementItemView");
    registry.Add<AchievementStarView>("AchievementStarView");
    registry.Add<AchievementOverallView>("AchievementOverallView");
    registry.Add<AchievementCompleteNumber>("AchievementCompleteNumber");
}

void AchievementStarView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_uncompleteImage", _uncompleteImage);
    fields.Link("_completeImage", _completeImage);
}

void AchievementStarView::Init(bool completed) {
    SetShown(_completeImage, completed);
    SetShown(_uncompleteImage, !completed);
}

void AchievementOverallView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_progressText", _progressText);
    fields.Link("_progressBar", _progressBar);
}

// The total comes first in the parameters but last in the text: Init(40, 12) shows "12/40".
void AchievementOverallView::Init(std::int64_t total, std::int64_t current) {
    _progressText->SetPlainText(std::to_string(current) + "/" + std::to_string(total));
    _progressBar->SetFillAmount(Share(current, total));
}

// --- a row ---------------------------------------------------------------------------------------------------------

void AchievementItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_image1", _image1);
    fields.Link("_image2", _image2);
    fields.Link("_nameText", _nameText);
    fields.Link("_descText", _descText);
    fields.Link("_progressPanel", _progressPanel);
    fields.Link("_progressText", _progressText);
    fields.Link("_progressBar", _progressBar);
    fields.Link("_starLayout", _starLayout);
    fields.Link("_starTemplate", _starTemplate);
    fields.Link("_rewardContainer", _rewardContainer);
    fields.Link("_rewardView", _rewardView);
    fields.Link("_claimButton", _claimButton);
    fields.Link("_completePanel", _completePanel);
}

void AchievementItemView::OnCreate() {
    // The star template is only a source for copies, so it is hidden and each copy is switched on
    // by itself.
    _starTemplate->SetActive(false);
    _claimButton->OnClick().Add([this] { OnClaimClick(); });
}

// The event callbacks hold a plain pointer to this row, so they have to be gone before the row is.
void AchievementItemView::OnDestroy() {
    _subscriptions.Dispose();
    _achievementData = nullptr;
    _achievementEntry = nullptr;
}

// Ties the row to one achievement, which must not be null. Call it once for a row: another call
// would add a second pair of subscriptions beside the first.
void AchievementItemView::Init(std::shared_ptr<AchievementData> achievementData) {
    _achievementData = std::move(achievementData);
    Object().SetName("Achievement" + std::to_string(_achievementData->id()));
    _achievementEntry = _achievements->GetEntry(_achievementData->id());
    _publisher->Receive<AchievementProgressChangeEvent>()
        .Subscribe([this](const AchievementProgressChangeEvent& event) { OnAchievementProgressChange(event.entry); })
        .AddTo(_subscriptions);
    _publisher->Receive<AchievementClaimRewardEvent>()
        .Subscribe([this](const AchievementClaimRewardEvent& event) { OnAchievementClaimReward(event.entry); })
        .AddTo(_subscriptions);
    Refresh();
}

std::int64_t AchievementItemView::GetAchievementDataId() const { return _achievementData ? _achievementData->id() : 0; }

// Each row hears the events of every achievement, so those with another id are dropped here.
void AchievementItemView::OnAchievementProgressChange(const std::shared_ptr<AchievementEntry>& entry) {
    if (!_achievementData || !entry || entry->achievementId() != _achievementData->id()) return;
    _achievementEntry = entry;
    Refresh();
}

void AchievementItemView::OnAchievementClaimReward(const std::shared_ptr<AchievementEntry>& entry) {
    if (!_achievementData || !entry || entry->achievementId() != _achievementData->id()) return;
    // Unlocks the row before the redraw; otherwise Refresh would keep the button hidden even when
    // a further level is ready to claim.
    _getttingReward = false;
    _achievementEntry = entry;
    Refresh();
}

// Redraws the whole row from the manager's current state, so it can be called at any time after
// Init. Before Init there is no achievement and it returns at once.
void AchievementItemView::Refresh() {
    if (!_achievementData) return;
    _achievementEntry = _achievements->GetEntry(_achievementData->id());
    // The two background images alternate by position in the manager's order, so a row that moves
    // after sorting may change its background.
    const bool even = _achievements->GetIndexByAchievementId(_achievementData->id()) % 2 == 0;
    SetShown(_image1, even);
    SetShown(_image2, !even);
    _nameText->SetTextByKey(_achievementData->nameKey());
    const auto* entry = _achievementEntry.get();
    const auto* level = entry ? _achievements->GetRewardedLevelData(*entry) : nullptr;
    // Without a level the description keeps the text it had.
    if (level) _descText->SetText(GetDescString(*level));

    const bool complete = _achievements->IsAchievementComplete(entry);
    SetShown(_completePanel, complete);
    SetShown(_progressPanel, !complete);
    SetShown(_rewardContainer, !complete);
    if (!complete && level) {
        const auto progress = entry ? entry->progress() : 0;
        _progressText->SetPlainText(std::to_string(progress) + "/" + std::to_string(level->limit()));
        _progressBar->SetFillAmount(Share(progress, level->limit()));
        // The row has room for one reward, so the first that carries a resource is shown and the
        // rest are passed over.
        for (const auto& reward : level->rewards()) {
            if (reward && reward->resourceReward()) {
                _rewardView->Set(reward->resourceReward()->ResourceType(),
                                 static_cast<std::int32_t>(reward->resourceReward()->amount()), true);
                break;
            }
        }
    }
    // The stars are rebuilt before the button is decided, because RefreshStarLayout shows the star
    // area again. Run afterwards, it would bring the stars back beside a visible claim button.
    RefreshStarLayout();
    _claimButton->Object().SetActive(false);
    // The button takes the place of the stars. While a claim is under way it stays hidden, even if
    // another event redraws the row in the meantime.
    if (_achievements->CanClaimReward(entry) && !_getttingReward) {
        SetShown(_starLayout, false);
        _claimButton->Object().SetActive(true);
    }
}

// Room upgrades pass two arguments, the room's name and the limit; the other types pass the limit
// alone. A room name without a translation is shown as its key, and an unknown room as an empty
// name.
std::string AchievementItemView::GetDescString(const AchievementLevelData& level) const {
    const auto limit = std::to_string(level.limit());
    if (_achievementData->type() == static_cast<std::int64_t>(AchievementType::UpgradeRoom)) {
        const auto* room = _roomSettings->GetRoomDef(static_cast<RoomType>(_achievementData->subtype()));
        const auto name = room ? _localization->Get(room->nameKey).value_or(room->nameKey) : std::string();
        return _localization->Get(_achievementData->descKey(), {name, limit});
    }
    return _localization->Get(_achievementData->descKey(), {limit});
}

// The number of stars is the number of levels, capped at ShowMaxLevel.
int AchievementItemView::GetMaxLevel() const {
    return std::min<int>(ShowMaxLevel, static_cast<int>(_achievementData->levels().size()));
}

void AchievementItemView::RefreshStarLayout() {
    SetShown(_starLayout, true);
    // Goes from the last child to the first, so the indexes still to come stay valid even if a
    // destroyed child leaves the list at once. The test before the decrement lets the unsigned
    // index end at 0 without wrapping. The template is spared because the new stars are copied
    // from it.
    for (std::size_t i = _starLayout->ChildCount(); i-- > 0;) {
        auto& child = _starLayout->Child(i);
        if (&child != _starTemplate.Get()) child.Destroy();
    }
    // Levels count from 1, and IsLevelCompleted expects them that way.
    for (int level = 1; level <= GetMaxLevel(); ++level) {
        auto& star = Copy(*_templates, _container.Get(), *_starTemplate, *_starLayout);
        star.SetActive(true);
        if (auto* view = star.GetComponent<AchievementStarView>()) view->Init(IsLevelCompleted(level));
    }
}

bool AchievementItemView::IsLevelCompleted(int level) const {
    return _achievementEntry && _achievements->IsRewardClaimed(*_achievementEntry, level);
}

// Claims the level at the front of the waiting list, one for each click. Any further level waits
// until the event for this one has come back.
void AchievementItemView::OnClaimClick() {
    if (!_achievementEntry || _getttingReward) return;
    const auto& waiting = _achievementEntry->levelRewards();
    if (waiting.empty() || !waiting.front()) return;
    _claimButton->Object().SetActive(false);
    // Set before the call, so that an event raised during the call itself clears the flag and does
    // not find it set again afterwards.
    _getttingReward = true;
    _achievements->ClaimAchievementReward(_achievementData->id(), waiting.front()->level());
}

// --- the dialog ----------------------------------------------------------------------------------------------------

void AchievementDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_overallView", _overallView);
    fields.Link("_itemLayout", _itemLayout);
    fields.Link("_itemTemplate", _itemTemplate);
    fields.Link("_scrollRect", _scrollRect);
}

void AchievementDialog::Show() {
    Dialog::Show();
    _itemTemplate->SetActive(false);
    RefreshOverallView();
    // Sorting comes before the rows are placed, since their sibling indexes are read from the
    // manager.
    _achievements->SortAchievementData();
    if (!_achievementItems.empty()) {
        // Existing rows are reused and moved to their new places, which keeps their subscriptions
        // and any claim under way.
        for (const auto& row : _achievementItems) {
            if (!row) continue;
            row->Refresh();
            row->Object().SetSiblingIndex(
                static_cast<std::size_t>(_achievements->GetIndexByAchievementId(row->GetAchievementDataId())));
        }
    } else {
        InitAchievementList();
    }
    if (!_sendRoomLevel) {
        // The room levels are sent on the first opening only. The rows exist by then, so a
        // progress event that this brings finds them subscribed.
        _sendRoomLevel = true;
        _achievements->SendRoomBuildProgress();
    }
    // Puts the list back to its origin on each opening, whatever position it was left in.
    _scrollRect->Content().Object().Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void AchievementDialog::RefreshOverallView() {
    _overallView->Init(_achievements->GetTotalAchievementLevelCount(),
                       _achievements->GetCompleteAchievementLevelCount());
}

// Makes one row for each definition, in the order of the configuration. Without a configuration
// the list stays empty, and the next Show tries again.
void AchievementDialog::InitAchievementList() {
    if (!_achievements->AchievementConfigData) return;
    for (const auto& definition : *_achievements->AchievementConfigData) {
        auto& copy = Copy(*_templates, _container.Get(), *_itemTemplate, *_itemLayout);
        copy.SetActive(true);
        auto* row = copy.GetComponent<AchievementItemView>();
        if (!row) continue;
        row->Init(definition);
        _achievementItems.emplace_back(row);
    }
}

// --- the badge -----------------------------------------------------------------------------------------------------

void AchievementCompleteNumber::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_badge", _badge);
    fields.Link("_numberText", _numberText);
    fields.OptionalLink("_achievementIcon", _achievementIcon);
}

// The badge starts hidden and without a number, so nothing from the scene's own layout shows
// before the first count.
void AchievementCompleteNumber::OnStart() {
    _badge->SetActive(false);
    _numberText->SetPlainText("");
    _achievements->AchievementCanClaimCount.Subscribe([this](std::int32_t) { UpdateNumber(); }).AddTo(_subscriptions);
}

// The wobble has no clock of its own and moves only by the times passed in here each frame.
void AchievementCompleteNumber::OnUpdate() { _achievementAnim.Update(Time().delta, Time().unscaledDelta); }

void AchievementCompleteNumber::OnDestroy() { _subscriptions.Dispose(); }

// Reads the count from the manager instead of taking it as an argument. At zero the badge
// disappears, its text is emptied and the wobble is told to stop.
void AchievementCompleteNumber::UpdateNumber() {
    const auto count = _achievements->AchievementCanClaimCount.Value();
    _badge->SetActive(count > 0);
    _numberText->SetPlainText(count > 0 ? std::to_string(count) : std::string());
    SetIconWobble(_achievementAnim, _achievementIcon.Get(), count > 0);
}

}  // namespace Vorn
