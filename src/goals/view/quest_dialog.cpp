/*
 * Drives the quest screen and the badges that count finished quests. QuestDialog takes a tab key,
 * hides its pooled rows, has the chapter or daily manager sort its list and fills rows from the
 * result. The chosen row hands its quest to the one QuestDetailView, which looks up the player's
 * record, shows progress and rewards, and carries out a claim or the jump to where the quest is
 * done. Progress events update the rows and the chapter strip in place, while a claim event fills
 * the whole list again. Handlers that capture a view are kept in its _subscriptions and end with
 * its OnDestroy.
 */
#include "goals/view/quest_dialog.h"

#include <algorithm>
#include <optional>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_room_dialog.h"
#include "castle/view/room_view_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "equipment/view/item_icon_views.h"
#include "goals/rules/chapter_quest_manager.h"
#include "goals/rules/daily_quest_manager.h"
#include "goals/rules/quest_table.h"
#include "goals/rules/quest_text.h"
#include "goals/rules/reward_handler.h"
#include "goals/view/quest_labels.h"
#include "kit/counter_flight.h"
#include "kit/home_scene_camera.h"
#include "kit/room_settings.h"
#include "kit/room_view.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/quest.h"
#include "records/quest_data.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "records/rune_entry.h"

namespace Vorn {

namespace {

// An empty reference is skipped, so callers need not check that the object was linked or created.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the object that carries the button, so its picture and its tap area go together.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

/// Progress over the limit, for a bar: nothing done shows empty, and a limit of 0 counts as 1.
float Share(std::int64_t progress, std::int64_t limit) {
    if (progress <= 0) return 0.0f;
    // 3 of 4 gives 0.75, and 7 of 4 is held at 1. Raising the limit to at least 1 avoids a
    // division by zero: 2 of 0 becomes 2 / 1, again held at 1.
    return std::clamp(static_cast<float>(progress) / static_cast<float>(std::max<std::int64_t>(limit, 1)), 0.0f, 1.0f);
}

}  // namespace

// QuestCompleteNumber is not registered: it is the shared base of the three badges, which supply
// Count and Watch.
void RegisterQuestComponents(Engine::ComponentRegistry& registry) {
    registry.Add<QuestDialog>("QuestDialog");
    registry.Add<QuestListItemView>("QuestListItemView");
    registry.Add<QuestDetailView>("QuestDetailView");
    registry.Add<QuestAllCompleteView>("QuestAllCompleteView");
    registry.Add<ChapterQuestCompleteNumber>("ChapterQuestCompleteNumber");
    registry.Add<DailyQuestCompleteNumber>("DailyQuestCompleteNumber");
    registry.Add<NewQuestCompleteNumber>("NewQuestCompleteNumber");
}

// --- a row ---------------------------------------------------------------------------------------------------------

void QuestListItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_background", _background);
    fields.Link("_selectedBackground", _selectedBackground);
    fields.Link("_questNameText", _questNameText);
    fields.Link("_completeImage", _completeImage);
    fields.Link("_claimedImage", _claimedImage);
    fields.Link("_clickAction", _clickAction);
}

void QuestListItemView::OnCreate() {
    // The row listens for as long as it exists, also while it lies hidden in the dialog's pool;
    // UpdateProgress sorts out the events that do not concern it.
    _publisher->Receive<QuestProgressChangedEvent>()
        .Subscribe([this](const QuestProgressChangedEvent& event) {
            // An event may come without a record, and then the row stays as it is.
            if (event.questData) UpdateProgress(*event.questData);
        })
        .AddTo(_subscriptions);
    _clickAction->onClick = [this] { OnClick(); };
}

// The progress handler captures this, so it must not outlive the row.
void QuestListItemView::OnDestroy() { _subscriptions.Dispose(); }

// The quest's id decides which manager is asked. The record is looked up on each call and not kept
// by the row; the result may be null, which ShowMarks accepts.
std::shared_ptr<QuestData> QuestListItemView::Record() const {
    if (!_quest) return nullptr;
    return _chapterQuests->IsChapterQuest(_quest->id()) ? _chapterQuests->GetChapterQuestData(*_quest)
                                                        : _dailyQuests->GetDailyQuestData(_quest->id());
}

// Fills a new or a reused row. The quest must not be null, since its id and name are read at once;
// everything a former quest left on the row is overwritten here.
void QuestListItemView::Init(std::shared_ptr<Quest> quest, QuestDetailView& detailView, bool selected) {
    _quest = std::move(quest);
    _questDetailView = Engine::Ref<QuestDetailView>(&detailView);
    Object().SetName("Quest" + std::to_string(_quest->id()));
    _questNameText->SetText(GetName(*_quest, *_localization, _roomSettings->Catalogue(), *_unitStatSettings));
    const auto record = Record();
    ShowMarks(record.get());
    // A row from the pool may still be highlighted from its last use.
    SetSelected(false);
    // Goes the same way as a tap, so the highlight and the detail panel change together.
    if (selected) OnClick();
}

// At most one mark shows. Completed but unclaimed lights the complete mark, claimed lights only
// the claimed mark, and no record or an unfinished quest lights neither.
void QuestListItemView::ShowMarks(const QuestData* record) {
    SetShown(_claimedImage, record && record->claimed());
    SetShown(_completeImage, record && record->completed() && !record->claimed());
}

void QuestListItemView::UpdateProgress(const QuestData& questData) {
    // Every row hears every progress event, so the id picks the right one. A hidden row can skip
    // it, because Init reads the record afresh when the row is used again.
    if (!_quest || questData.questId() != _quest->id() || !Object().ActiveInHierarchy()) return;
    ShowMarks(&questData);
}

void QuestListItemView::OnClick() {
    if (!_quest || !_questDetailView) return;
    SetSelected(true);
    _questDetailView->Init(_quest);
}

// Keeps one highlighted row below a parent: selecting a row clears the others there. The nested
// calls pass false and return before the search, so the rows do not call each other in circles.
void QuestListItemView::SetSelected(bool selected) {
    SetShown(_background, !selected);
    SetShown(_selectedBackground, selected);
    if (!selected) return;
    auto* parent = Object().Parent();
    if (!parent) return;
    for (auto* row : parent->GetComponentsInChildren<QuestListItemView>(true)) {
        if (row != this) row->SetSelected(false);
    }
}

// --- the chosen quest ----------------------------------------------------------------------------------------------

void QuestDetailView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_questDescText", _questDescText);
    fields.Link("_progressText", _progressText);
    fields.Link("_progressBar", _progressBar);
    fields.Link("_rewardsContainer", _rewardsContainer);
    fields.Link("_rewardsContainerFitter", _rewardsContainerFitter);
    fields.Link("_resourceRewardTemplate", _resourceRewardTemplate);
    fields.Link("_equipmentRewardTemplate", _equipmentRewardTemplate);
    fields.Link("_runeRewardTemplate", _runeRewardTemplate);
    fields.Link("_claimButton", _claimButton);
    fields.Link("_todoButton", _todoButton);
    fields.Link("_questDetailInfoContainer", _questDetailInfoContainer);
    fields.Link("_allCompleteText", _allCompleteText);
}

void QuestDetailView::OnCreate() {
    _todoButton->OnClick().Add([this] { TodoQuest(); });
    _claimButton->OnClick().Add([this] { ClaimReward(); });
    // The templates are only models. RewardIcon copies them and switches the copies on.
    SetShown(_resourceRewardTemplate, false);
    SetShown(_equipmentRewardTemplate, false);
    SetShown(_runeRewardTemplate, false);
}

// The claim button's pulse moves only through this call, once a frame.
void QuestDetailView::OnUpdate() { _pulse.Update(Time().delta, Time().unscaledDelta); }

// The quest must not be null. The record is fetched before InitReward and ShowProgress, because
// InitReward reads the rewards from _questData and ShowProgress reads the type from _quest.
void QuestDetailView::Init(std::shared_ptr<Quest> quest) {
    _quest = std::move(quest);
    _questDescText->SetText(GetDesc(*_quest, *_localization, _roomSettings->Catalogue(), *_unitStatSettings));
    _questData = _chapterQuests->IsChapterQuest(_quest->id()) ? _chapterQuests->GetChapterQuestData(*_quest)
                                                              : _dailyQuests->GetDailyQuestData(_quest->id());
    // One of the two is shown: the details with a record, the all-complete text without one.
    SetShown(_questDetailInfoContainer, _questData != nullptr);
    _allCompleteText->Object().SetActive(_questData == nullptr);
    if (!_questData) return;
    InitReward();
    ShowProgress(*_questData);
}

// Makes the icon for a kind of reward on first request and hands out the same one afterwards,
// switched on each time. A kind without a template gives null.
Engine::GameObject* QuestDetailView::RewardIcon(RewardType type) {
    // The lookup adds an empty entry even for a kind without a template. The hiding loop in
    // InitReward passes over it, since SetShown skips empty references.
    auto& icon = _rewardObjecDic[type];
    if (!icon) {
        const Engine::Ref<Engine::GameObject>* prototype = nullptr;
        switch (type) {
            case RewardType::Resource: prototype = &_resourceRewardTemplate; break;
            case RewardType::Equipment: prototype = &_equipmentRewardTemplate; break;
            case RewardType::Rune: prototype = &_runeRewardTemplate; break;
            default: return nullptr;
        }
        icon = Engine::Ref<Engine::GameObject>(&Copy(*_templates, _container.Get(), **prototype, *_rewardsContainer));
    }
    icon->SetActive(true);
    return icon.Get();
}

// One icon a kind: a second reward of a kind shows in the first one's place.
void QuestDetailView::InitReward() {
    // Icons outlive the quest they were made for, so all are hidden first and RewardIcon switches
    // on the ones this quest needs.
    for (auto& [type, icon] : _rewardObjecDic) SetShown(icon, false);
    if (!_questData) return;
    const auto& rewards = _questData->rewards();
    auto* row = _rewardsContainer->GetComponent<Engine::RectTransform>();
    // With up to three rewards the fitter is off and the width it may have set is taken back:
    // after a quest with five rewards, one with two returns to a width delta of 0. From four on,
    // the fitter sizes the row. The count is of list entries, so empty ones and repeated kinds
    // count too.
    if (rewards.size() < 4) {
        _rewardsContainerFitter->SetEnabled(false);
        if (row) row->SetSizeDelta({0.0f, row->SizeDelta().y});
    } else {
        _rewardsContainerFitter->SetEnabled(true);
        StartRoutine(RebuildRewards());
    }
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const auto type = static_cast<RewardType>(reward->rewardType());
        // The kind and the matching content must both be there; a reward that names a kind but
        // lacks its content shows no icon.
        if (type == RewardType::Resource && reward->resourceReward()) {
            if (auto* view = RewardIcon(type)->GetComponent<ResourceView>()) {
                view->Set(reward->resourceReward()->ResourceType(),
                          static_cast<std::int32_t>(reward->resourceReward()->amount()), false);
            }
        } else if (type == RewardType::Equipment && reward->equipmentReward()) {
            const auto equipment = DataHelper::EquipmentData().GetEquipment(reward->equipmentReward()->equipmentId());
            // Left before RewardIcon is called, so equipment with an unknown id does not switch on
            // an icon with nothing in it.
            if (!equipment) continue;
            if (auto* view = RewardIcon(type)->GetComponent<EquipmentIconView>()) view->Init(*equipment, 0);
        } else if (type == RewardType::Rune && reward->runeReward()) {
            if (auto* view = RewardIcon(type)->GetComponent<RuneIconView>()) {
                view->Init(static_cast<RuneType>(reward->runeReward()->runeType()),
                           static_cast<Rarity>(reward->runeReward()->rarity()));
            }
        }
    }
}

Engine::Routine QuestDetailView::RebuildRewards() {
    // InitReward starts this routine before it places the icons. Waiting for the end of the frame
    // lets that loop finish, so the rebuild measures the row with its new icons.
    co_await Engine::EndOfFrame();
    if (auto* row = _rewardsContainer->GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*row);
}

void QuestDetailView::UpdateProgress(const QuestData& questData) {
    if (!_questData || questData.questId() != _questData->questId() || !Object().ActiveInHierarchy()) return;
    ShowProgress(questData);
}

// Also while the dialog is still coming in: the tab bar reports its tab as the dialog is enabled.
void QuestDetailView::ShowProgress(const QuestData& questData) {
    // The text treats a limit of 0 or below as 1, in step with the bar: no progress on a limit of
    // 0 reads "0 / 1".
    const auto limit = questData.limit() <= 0 ? 1 : questData.limit();
    _progressText->SetPlainText(std::to_string(questData.progress()) + " / " + std::to_string(limit));
    _progressBar->SetFillAmount(Share(questData.progress(), questData.limit()));
    // Completed and unclaimed is the one state that shows the claim button, and the pulse runs
    // only then.
    const bool claimable = questData.completed() && !questData.claimed();
    SetShown(_claimButton, claimable);
    if (claimable) {
        SetClaimButtonAnimation();
    } else {
        _pulse.Stop();
    }
    // The to-do button stands only while a quest is unfinished, so it and the claim button never
    // show together, and a claimed quest has neither. A chapter stage quest gets no to-do button
    // in any state. _quest must be set here.
    SetShown(_todoButton, TypeOf(*_quest) != QuestType::ChapterStage && !questData.completed());
}

// A pulse already running goes on as it is.
void QuestDetailView::SetClaimButtonAnimation() {
    _pulse.Set(&_claimButton->Object(), true, 1.05f, 1.0f, Engine::Ease::InQuint);
}

// The rewards fly from their icons, and the reward service credits them, the inventory's items included; the
// server pays the same from its own table.
void QuestDetailView::ClaimReward() {
    // The local pointer keeps this record in hand for the whole method. If the claim leads to a
    // refresh of the list, Init puts another quest's record into _questData while this method
    // still has work to do.
    const auto data = _questData;
    if (!data || !data->completed() || data->claimed()) return;
    // The button goes before the claim is made, so it cannot be tapped again on the way.
    SetShown(_claimButton, false);
    _pulse.Stop();
    const bool chapter = _chapterQuests->IsChapterQuest(data->questId());
    // A day that ended while the dialog stood open: its record is no longer today's.
    if (!chapter && _dailyQuests->GetDailyQuestData(data->questId()) != data) {
        Init(_quest);
        return;
    }
    // Comes before the claim, while the icons still show this quest's rewards; a refresh after the
    // claim may already have given them to the next quest. Without a flight the claim goes on just
    // the same.
    if (auto* flight = ShowFlightToCounters(*_dialogManager)) {
        for (const auto& reward : data->rewards()) {
            if (!reward) continue;
            // Two rewards of one kind share an icon, so both fly from the same place.
            auto* icon = RewardIcon(static_cast<RewardType>(reward->rewardType()));
            if (icon) flight->ShowGetReward(*reward, *icon, true, false);
        }
    }
    if (chapter) {
        _chapterQuests->ClaimChapterQuestReward(data);
    } else {
        _dailyQuests->ClaimDailyQuestReward(data);
    }
    // After the claim has gone to the server: an item makes the inventory load again, which must find it there.
    if (data->claimed()) _rewards->RewardHander(data->rewards());
    // Checked last, so the all-complete text stands over whatever a refresh during the claim has
    // put on the panel.
    const bool none = chapter ? _chapterQuests->CurrentChapterQuests.empty() : _dailyQuests->CurrentDailyQuests.empty();
    if (none) ShowAllComplete();
}

void QuestDetailView::ShowAllComplete() {
    SetShown(_questDetailInfoContainer, false);
    _allCompleteText->Object().SetActive(true);
    _questDescText->SetTextByKey("all_complete");
    _quest = nullptr;
    _questData = nullptr;
}

void QuestDetailView::CloseQuestDialog() {
    if (auto* dialog = _dialogManager->GetDialog<QuestDialog>()) dialog->Hide();
}

// Leads the player to where the quest is done and then closes the quest dialog. Where the way is
// barred, by a missing target or an unbuilt room, it returns early and the dialog stays open.
// Types without a case of their own just close it.
void QuestDetailView::TodoQuest() {
    if (!_quest) return;
    const auto& target = _quest->opendialog();
    switch (TypeOf(*_quest)) {
        case QuestType::BuildRoom: {
            if (target.empty()) return;
            auto* menu = _dialogManager->ShowDialog(target);
            // The dialog's name comes from the quest's data, so it may open another type or give
            // null; then only the scrolling to the room is left out.
            if (auto* build = dynamic_cast<BuildRoomDialog*>(menu)) {
                build->SetScrollViewPosition(static_cast<RoomType>(RoomTypeOf(*_quest)));
            }
            CloseQuestDialog();
            return;
        }
        case QuestType::UpgradeRoom: {
            const auto type = static_cast<RoomType>(RoomTypeOf(*_quest));
            // None is turned away first, because IsBuildRoom would otherwise show a message about
            // a room that has no type.
            if (type == RoomType::None || !IsBuildRoom(type)) return;
            FocusRoom(type);
            CloseQuestDialog();
            return;
        }
        case QuestType::Mission:
        case QuestType::DailyMissionTimes:
            _sceneLoader->LoadScene(Scenes::MISSION_SCENE);
            CloseQuestDialog();
            return;
        case QuestType::DailyPVPTimes:
            _sceneLoader->LoadScene(Scenes::MAP_SCENE);
            CloseQuestDialog();
            return;
        case QuestType::Equip_Make:
        case QuestType::DailyCreateEquipmentTimes:
            if (!IsBuildRoom(RoomType::EquipmentWorkshop)) return;
            // Unlike the build case, an empty target does not stop here: the quest dialog still
            // closes.
            if (!target.empty()) _dialogManager->ShowDialog(target);
            CloseQuestDialog();
            return;
        default: CloseQuestDialog(); return;
    }
}

// True only if the room has both its record and a view in the scene. Otherwise it also shows a
// message with the room's name, so it is more than a plain query: call it once for a tap, and only
// where the player should be told.
bool QuestDetailView::IsBuildRoom(RoomType roomType) {
    const auto room = _roomManager->GetRoom(roomType);
    auto* views = _roomViewManager.Get();
    if (room && views && views->GetRoomView(room->RoomId())) return true;
    if (auto* toasts = _notification.Get()) {
        const auto* def = _roomSettings->GetRoomDef(roomType);
        // Falls back in steps: the translated name, then the key itself if there is no
        // translation, then an empty name if the room has no definition.
        const auto name = def ? _localization->Get(def->nameKey).value_or(def->nameKey) : std::string();
        toasts->MessageText(_localization->Get("NoBuildRoom_Tips", {Engine::Label::Escape(name)}), 2.0f);
    }
    return false;
}

// The camera goes to the room, which is selected, as a tap on it would.
void QuestDetailView::FocusRoom(RoomType roomType) {
    const auto room = _roomManager->GetRoom(roomType);
    auto* views = _roomViewManager.Get();
    auto* view = room && views ? views->GetRoomView(room->RoomId()) : nullptr;
    if (!view) return;
    views->SelectRoomView(view);
    if (auto* camera = _camera.Get()) {
        const glm::vec3 centre = view->GetRoomCenter();
        // The zoom takes a flat position, so only x and y of the centre are passed on.
        camera->ZoomToRoom({centre.x, centre.y});
    }
}

// --- the chapter's strip ------------------------------------------------------------------------------------------

void QuestAllCompleteView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_progressText", _progressText);
    fields.Link("_progressBar", _progressBar);
    fields.Link("_completeImage", _completeImage);
    fields.Link("_clickAction", _clickAction);
}

void QuestAllCompleteView::OnCreate() {
    _publisher->Receive<QuestProgressChangedEvent>()
        .Subscribe([this](const QuestProgressChangedEvent& event) {
            if (event.questData) UpdateProgress(*event.questData);
        })
        .AddTo(_subscriptions);
    _clickAction->onClick = [this] { OnClick(); };
}

void QuestAllCompleteView::OnDestroy() { _subscriptions.Dispose(); }

// A null quest is allowed here: the strip then keeps its old text and bar, and taps on it do
// nothing.
void QuestAllCompleteView::Init(std::shared_ptr<Quest> quest, QuestDetailView& detailView, bool selected) {
    _quest = std::move(quest);
    _questDetailView = Engine::Ref<QuestDetailView>(&detailView);
    // ShowProgress only ever switches this image on, so a new chapter's strip must clear it here
    // or it would keep the mark of the one before.
    SetShown(_completeImage, false);
    if (const auto record = _quest ? _chapterQuests->GetChapterQuestData(*_quest) : nullptr) ShowProgress(*record);
    if (selected) OnClick();
}

void QuestAllCompleteView::UpdateProgress(const QuestData& questData) {
    // The strip hears the events of all quests and takes only those of the chapter's own quest,
    // and only while it is visible.
    if (!_quest || questData.questId() != _quest->id() || !Object().ActiveInHierarchy()) return;
    ShowProgress(questData);
}

// Also while the dialog is still coming in, as the rows are filled.
void QuestAllCompleteView::ShowProgress(const QuestData& questData) {
    _progressText->SetPlainText(std::to_string(questData.progress()) + " / " + std::to_string(questData.limit()));
    _progressBar->SetFillAmount(Share(questData.progress(), questData.limit()));
    if (questData.completed()) SetShown(_completeImage, true);
}

void QuestAllCompleteView::OnClick() {
    if (!_quest || !_questDetailView) return;
    _questDetailView->Init(_quest);
    // The strip is not a row, so choosing it does not clear the rows' highlight by itself.
    CancelQuestItemSelected();
}

void QuestAllCompleteView::CancelQuestItemSelected() {
    auto* parent = Object().Parent();
    if (!parent) return;
    // Rows are looked for below the strip's own parent, so the chapter's rows must stand somewhere
    // under it. Passing false only clears each row and starts no search among its neighbours.
    for (auto* row : parent->GetComponentsInChildren<QuestListItemView>(true)) row->SetSelected(false);
}

// --- the dialog ----------------------------------------------------------------------------------------------------

void QuestDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_tabPanel", _tabPanel);
    fields.Link("_chapterQuestContainer", _chapterQuestContainer);
    fields.Link("_dailyQuestContainer", _dailyQuestContainer);
    fields.Link("_chapterQuestListContainer", _chapterQuestListContainer);
    fields.Link("_dailyQuestListContainer", _dailyQuestListContainer);
    fields.Link("_questListItemTemplate", _questListItemTemplate);
    fields.Link("_questDetailView", _questDetailView);
    fields.Link("_questAllCompleteView", _questAllCompleteView);
    fields.Link("_chapterName", _chapterName);
    fields.Link("_dailyLeftTimeText", _dailyLeftTimeText);
    fields.Link("_scrollRect", _scrollRect);
}

// The handler is in place before the tab bar first reports its tab, which it does each time it is enabled.
void QuestDialog::OnCreate() {
    _tabPanel->clickDelegate = [this](const TabItem& tab) { OnTableSelected(tab); };
    Dialog::OnCreate();
    // The model row stays hidden; CreateItemView switches each copy on.
    _questListItemTemplate->SetActive(false);
    _publisher->Receive<QuestClaimRewardEvent>()
        .Subscribe([this](const QuestClaimRewardEvent& event) { OnQuestClaimReward(event.questId); })
        .AddTo(_subscriptions);
    // A new day's list: the dialog is back at the chapter page, which shows its own rows again, since the rows may
    // stand under the daily page.
    _publisher->Receive<DailyQuestInitEvent>()
        .Subscribe([this](const auto&) {
            // A closed dialog is left alone, since Show runs Init at the next opening.
            if (!Object().ActiveInHierarchy()) return;
            Init();
            RefreshListItem(ChapterTab);
        })
        .AddTo(_subscriptions);
    // The clock serves only as a tick: the remaining time itself is read from the daily quest
    // manager.
    _gameTime->Watch().Subscribe([this](std::int64_t time) { DailyQuestCountdown(time); }).AddTo(_subscriptions);
}

void QuestDialog::OnDestroy() { _subscriptions.Dispose(); }

void QuestDialog::Show() {
    // The base call goes first, because Init returns without doing anything while the dialog is
    // not active in the scene.
    Dialog::Show();
    Init();
    _scrollRect->Content().Object().Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Puts the dialog on the chapter page: tab 0 is the chapter's and tab 1 the daily one, and the two
// containers are switched to match. With fewer than two tabs nothing is touched.
void QuestDialog::Init() {
    if (!Object().ActiveInHierarchy()) return;
    const auto& tabs = _tabPanel->Tabs();
    if (tabs.size() < 2) return;
    tabs[0].Activate(true);
    tabs[1].Activate(false);
    SetShown(_chapterQuestContainer, true);
    SetShown(_dailyQuestContainer, false);
}

void QuestDialog::OnTableSelected(const TabItem& tab) { RefreshListItem(tab.tabKey); }

void QuestDialog::OnQuestClaimReward(std::int64_t questId) {
    // The quest's id, not the open tab, decides which list is filled again.
    RefreshListItem(_chapterQuests->IsChapterQuest(questId) ? ChapterTab : DailyTab);
}

// The one way to fill the list, used for tab changes, claims and a new day. It hides the rows,
// sorts, fills, and then chooses the first quest of the sorted list.
void QuestDialog::RefreshListItem(std::string_view tabKey) {
    _selectedTab = std::string(tabKey);
    // Before any row exists, the panel is put in a defined state without a quest.
    if (_questListItemList.empty()) _questDetailView->ShowAllComplete();
    // Both tabs draw on the same rows, so all are hidden before some are filled. After six chapter
    // quests, four daily ones use slots 0 to 3, while slots 4 and 5 stay hidden and still hold
    // chapter quests; ActiveSelf below tells them apart.
    for (const auto& row : _questListItemList) {
        if (row) row->Object().SetActive(false);
    }
    std::shared_ptr<Quest> first;
    if (tabKey == ChapterTab) {
        // Sorting must come before filling: it may move on to the next chapter, and the filling
        // reads the manager's list in the order the sort left.
        first = SortQuest(true);
        InitChapterQuestList();
    } else if (tabKey == DailyTab) {
        first = SortQuest(false);
        InitDailyQuestList();
    } else {
        // An unknown key leaves every row hidden and the panel as it was.
        return;
    }
    for (const auto& row : _questListItemList) {
        // Compares pointers, so the quest the sort returns must be the very object that stands in
        // the current list.
        if (row && row->Object().ActiveSelf() && first && row->GetQuest() == first) {
            row->OnClick();
            return;
        }
    }
    // No row of this tab to choose: the panel shows no quest of the other tab.
    _questDetailView->ShowAllComplete();
}

// The chapter moves on here, once every quest of the current one is completed and claimed.
std::shared_ptr<Quest> QuestDialog::SortQuest(bool chaperQuest) {
    if (!chaperQuest) return _dailyQuests->SortQuestList();
    // Must run before the sort, or the quest returned would belong to the finished chapter.
    if (_chapterQuests->IsChapterStageQuestAllComplete()) _chapterQuests->InitCurrentChapterQuest();
    return _chapterQuests->SortQuestList();
}

// Rows come in the list's order, whatever pool slot served them before.
void QuestDialog::InitChapterQuestList() {
    const auto& quests = _chapterQuests->CurrentChapterQuests;
    // Without a chapter or open quests the strip goes too; the rows were already hidden by
    // RefreshListItem.
    if (!_chapterQuests->chapterQuest || quests.empty()) {
        _questAllCompleteView->Object().SetActive(false);
        return;
    }
    // The index counts from 0 and the title from 1, so index 0 is shown as chapter 1.
    _chapterName->Text().SetTextByKey("chapter_name", {std::to_string(_chapterQuests->CurrentChapterIndex + 1)});
    for (std::size_t i = 0; i < quests.size(); ++i) {
        auto* row = CreateItemView(i, *_chapterQuestListContainer);
        if (!row) continue;
        row->Init(quests[i], *_questDetailView, i == 0);
        // Moving each row to the end in turn leaves the filled rows in the order of i, behind any
        // unused ones.
        row->Object().SetAsLastSibling();
    }
    _questAllCompleteView->Object().SetActive(true);
    _questAllCompleteView->Init(_chapterQuests->chapterQuest, *_questDetailView, false);
}

void QuestDialog::InitDailyQuestList() {
    const auto& quests = _dailyQuests->CurrentDailyQuests;
    for (std::size_t i = 0; i < quests.size(); ++i) {
        auto* row = CreateItemView(i, *_dailyQuestListContainer);
        if (!row) continue;
        // No row is selected while filling; RefreshListItem taps the right one afterwards.
        row->Init(quests[i], *_questDetailView, false);
        row->Object().SetAsLastSibling();
    }
}

// Gives the row for a slot: a living one is moved under the wanted parent, an emptied slot gets a
// new copy in place, and an index past the end appends one. Callers count up from 0 without gaps,
// which is what makes the appended row land at its index. Null means that the copy lacks the
// component, and the slot is still taken.
QuestListItemView* QuestDialog::CreateItemView(std::size_t index, Engine::GameObject& parent) {
    QuestListItemView* row = nullptr;
    if (index < _questListItemList.size() && _questListItemList[index]) {
        row = _questListItemList[index].Get();
        row->Object().SetParent(&parent, false);
        // The row may come from the other tab's container, so its scale is set back after the
        // move.
        row->Object().Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    } else {
        auto& copy = Copy(*_templates, _container.Get(), *_questListItemTemplate, parent);
        row = copy.GetComponent<QuestListItemView>();
        if (index < _questListItemList.size()) {
            _questListItemList[index] = Engine::Ref<QuestListItemView>(row);
        } else {
            _questListItemList.emplace_back(row);
        }
    }
    if (row) row->Object().SetActive(true);
    return row;
}

void QuestDialog::DailyQuestCountdown(std::int64_t) {
    const auto left = _dailyQuests->LeftTime;
    // Nothing left to count means that the next day's list is awaited, so a loading text takes the
    // place of the time.
    if (left <= 0) {
        _dailyLeftTimeText->SetTextByKey("loading");
        return;
    }
    UpdateCountDownView(left);
}

void QuestDialog::UpdateCountDownView(std::int64_t leftTime) {
    _dailyLeftTimeText->SetText(TimeLocalization(*_localization).Get(leftTime));
}

Engine::GameObject& Copy(Engine::TemplateLibrary& templates, Engine::Container* container,
                         const Engine::GameObject& original, Engine::GameObject& parent) {
    // The scope lasts just as long as this call, so the components made by Clone find their
    // services in the container. Without a container the copy is made with no scope set here.
    std::optional<Engine::InjectionScope> scope;
    if (container) scope.emplace(*container);
    return templates.Clone(original, parent);
}

// --- the badges ----------------------------------------------------------------------------------------------------

void SetIconWobble(EndlessPulse& wobble, Engine::GameObject* icon, bool on) {
    wobble.Set(icon, on, 1.15f, 0.6f, Engine::Ease::InOutSine);
}

void QuestCompleteNumber::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_badge", _badge);
    fields.Link("_numberText", _numberText);
}

// The badge is blanked before Watch subscribes. Should a subscription report its current value at
// once, the number it shows is not wiped again.
void QuestCompleteNumber::OnStart() {
    _badge->SetActive(false);
    _numberText->SetPlainText("");
    Watch();
}

void QuestCompleteNumber::OnDestroy() { _subscriptions.Dispose(); }

// Asks Count for the number instead of taking the one an event brought, so a badge that adds
// several counts works the same way. At 3 the badge shows "3"; at 0 it is hidden and its text
// emptied.
void QuestCompleteNumber::UpdateNumber() {
    const std::int32_t count = Count();
    _badge->SetActive(count > 0);
    _numberText->SetPlainText(count > 0 ? std::to_string(count) : std::string());
    // Also called at 0, so a derived badge can stop what it started.
    Counted(count);
}

std::int32_t ChapterQuestCompleteNumber::Count() const { return _chapterQuests->ChapterQuestCompleteCount.Value(); }

void ChapterQuestCompleteNumber::Watch() {
    _chapterQuests->ChapterQuestCompleteCount.Subscribe([this](std::int32_t) { UpdateNumber(); }).AddTo(_subscriptions);
}

std::int32_t DailyQuestCompleteNumber::Count() const { return _dailyQuests->DailyQuestCompleteCount.Value(); }

void DailyQuestCompleteNumber::Watch() {
    _dailyQuests->DailyQuestCompleteCount.Subscribe([this](std::int32_t) { UpdateNumber(); }).AddTo(_subscriptions);
}

void NewQuestCompleteNumber::Bind(Engine::Fields& fields) {
    QuestCompleteNumber::Bind(fields);
    fields.Link("_taskIcon", _taskIcon);
}

// The icon's wobble advances only here; SetIconWobble merely turns it on or off.
void NewQuestCompleteNumber::OnUpdate() { _taskAnim.Update(Time().delta, Time().unscaledDelta); }

std::int32_t NewQuestCompleteNumber::Count() const {
    // Two finished chapter quests and one daily quest make 3.
    return _chapterQuests->ChapterQuestCompleteCount.Value() + _dailyQuests->DailyQuestCompleteCount.Value();
}

// Either count may change alone, so both are watched. Each handler ignores the value it is given,
// because UpdateNumber adds up both counts again.
void NewQuestCompleteNumber::Watch() {
    _chapterQuests->ChapterQuestCompleteCount.Subscribe([this](std::int32_t) { UpdateNumber(); }).AddTo(_subscriptions);
    _dailyQuests->DailyQuestCompleteCount.Subscribe([this](std::int32_t) { UpdateNumber(); }).AddTo(_subscriptions);
}

void NewQuestCompleteNumber::Counted(std::int32_t count) { SetIconWobble(_taskAnim, _taskIcon.Get(), count > 0); }

}  // namespace Vorn
