/*
 * Runs the clan loot screen, where a player joins a raid team with picked fighters or watches a
 * finished team's battle. A refresh empties the current tab's list, fetches it page by page
 * through Request, and builds the rows once paging ends. A tap on a ready row stores that row and
 * opens the fighter picker, which hands back only unit ids; the dialog then checks the price,
 * sends the join, and on success charges the stock and adds the portraits to the stored row. The
 * refresh counter ties answers to the refresh that asked for them, and the stored row is checked
 * again at each later step because it may be gone by then.
 */
#include "social/view/clan_loot_dialog.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/server_config_manager.h"
#include "app/shared_widgets.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "protocol/i_game_service.h"
#include "records/clan_loot_assemble_data.h"
#include "records/game_resource.h"
#include "records/unit_data.h"
#include "social/rules/clan_loot_battle_loader.h"
#include "social/rules/clan_rules.h"

namespace Vorn {

namespace {

// The limit given to both list requests. Paging still runs with it, so an answer that holds only
// part of a list is followed up.
constexpr std::int32_t NoLimit = -1;

// The filled share of a health bar, from 0 to 1. A unit with no recorded current health counts as
// full: 30 left of 120 gives 0.25, no record gives 1. A maximum of zero or less gives 0, which
// also avoids the division.
float HealthFill(const UnitData& unit) {
    const std::int32_t max = DwellerValues::GetHealth(unit);
    if (max <= 0) return 0.0f;
    const std::int64_t left = unit.HasCurrentHp() ? unit.currentHp() : max;
    return std::clamp(static_cast<float>(left) / static_cast<float>(max), 0.0f, 1.0f);
}

/// The place a portrait sits in, with its backing and its tick: the portrait's own object when it stands alone.
Engine::GameObject& SlotOf(UnitAvatar& avatar) {
    Engine::GameObject* parent = avatar.Object().Parent();
    return parent ? *parent : avatar.Object();
}

}  // namespace

// --- The fighter picker --------------------------------------------------------------------------------------------

void ClanLootFighterSelectDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_okButton", _okButton);
    fields.Link("_scrollView", _scrollView);
    fields.Link("_title", _title);
    fields.Link("_costView", _costView);
    fields.Links("_avatars", _avatars);
}

void ClanLootFighterSelectDialog::OnCreate() {
    Dialog::OnCreate();
    _okButton->OnClick().Clear();
    _okButton->OnClick().Add([this] { OnSubmit(); });
}

// Prepares the picker for one choice and drops whatever was picked before. At least one avatar
// must be linked, since the first slot is the pattern for the others. Slots are added but never
// removed: with 8 slots and 11 units three are cloned, and a later call with 5 units hides the
// last six.
void ClanLootFighterSelectDialog::Init(const std::vector<std::shared_ptr<UnitData>>& units, int max,
                                       OnFighterSelected callback) {
    // One slot a dweller, each a copy of the first under the same parent.
    Engine::GameObject& first = SlotOf(*_avatars.front());
    Engine::GameObject* parent = first.Parent();
    while (_avatars.size() < units.size() && parent) {
        // The scope has to be open while the copy is made, and it closes at the end of each pass.
        // Without a scene the copy is made in whatever scope is current.
        std::optional<Engine::InjectionScope> scope;
        if (_scene) scope.emplace(*_scene.Get());
        Engine::GameObject& copy = _templates->Clone(first, *parent);
        copy.SetName("Slot" + std::to_string(_avatars.size() + 1));
        _avatars.emplace_back(copy.GetComponentInChildren<UnitAvatar>());
    }
    // Ticks are matched to avatars by index, so a slot without a tick still gets an empty entry.
    // Skipping it would shift every later tick onto the wrong portrait.
    if (_ticks.size() != _avatars.size()) {
        _ticks.clear();
        for (const auto& avatar : _avatars) {
            Engine::GameObject* tick = avatar ? SlotOf(*avatar).Find("Tick") : nullptr;
            _ticks.emplace_back(tick ? tick->GetComponent<Engine::UiImage>() : nullptr);
        }
    }
    for (const auto& tick : _ticks) {
        if (!tick) continue;
        tick->Object().SetActive(false);
        // Moved behind its siblings in order, so that the tick is drawn over the portrait and not
        // under it.
        tick->Object().SetAsLastSibling();
    }
    _max = max;
    _submit = std::move(callback);
    // These two lists run in parallel, the unit and the avatar it was tapped on at the same index,
    // so they are always cleared, filled and erased together.
    _selectedUnits.clear();
    _selectedAvatars.clear();
    _title->Text().SetTextByKeyWith("select_fighter_at_most", max);
    ShowCost();
    for (std::size_t i = 0; i < _avatars.size(); ++i) {
        UnitAvatar* avatar = _avatars[i].Get();
        if (!avatar) continue;
        const bool shown = i < units.size();
        SlotOf(*avatar).SetActive(shown);
        if (!shown) continue;
        avatar->SetUnitData(units[i]);
        avatar->SetOnClickCallback(
            [this](UnitAvatar& tapped, const std::shared_ptr<UnitData>& unit) { OnUnitClicked(tapped, unit); });
    }
    UpdateTick();
    // Only the horizontal position goes back to the start; the vertical one is kept.
    _scrollView->SetNormalizedPosition({0.0f, _scrollView->NormalizedPosition().y});
}

// Toggles a unit, compared by pointer and not by id. When the pick is full, the oldest choice
// makes room: with a maximum of 2, tapping A, B and C leaves B and C.
void ClanLootFighterSelectDialog::OnUnitClicked(UnitAvatar& avatar, const std::shared_ptr<UnitData>& unit) {
    const auto found = std::find(_selectedUnits.begin(), _selectedUnits.end(), unit);
    if (found != _selectedUnits.end()) {
        // The avatar goes first because its index is worked out from the iterator, which the erase
        // on the next line invalidates.
        _selectedAvatars.erase(_selectedAvatars.begin() + (found - _selectedUnits.begin()));
        _selectedUnits.erase(found);
    } else {
        // The check for an empty list keeps the erase from running on nothing when the maximum is
        // 0; in that case one unit can still be held.
        if (static_cast<int>(_selectedUnits.size()) >= _max && !_selectedUnits.empty()) {
            _selectedUnits.erase(_selectedUnits.begin());
            _selectedAvatars.erase(_selectedAvatars.begin());
        }
        _selectedUnits.push_back(unit);
        _selectedAvatars.push_back(&avatar);
    }
    UpdateTick();
    ShowCost();
}

void ClanLootFighterSelectDialog::UpdateTick() {
    for (std::size_t i = 0; i < _avatars.size() && i < _ticks.size(); ++i) {
        if (!_ticks[i] || !_avatars[i]) continue;
        const bool on =
            std::find(_selectedAvatars.begin(), _selectedAvatars.end(), _avatars[i].Get()) != _selectedAvatars.end();
        _ticks[i]->Object().SetActive(on);
    }
}

// Prices the current number of picked units, so it has to run after each change of the selection.
// Without a configured cost the view keeps what it showed.
void ClanLootFighterSelectDialog::ShowCost() {
    const auto cost = _configManager->ClanLootCostPerUnit();
    if (!cost) return;
    const auto price = ClanRules::PriceOf(cost.get(), _selectedUnits.size());
    _costView->Set(price.type, price.amount, false);
}

// Hands over the ids in the order they were picked, even when there are none. The picker does not
// close itself; the receiver decides that, so it can refuse the pick and leave the choice
// standing.
void ClanLootFighterSelectDialog::OnSubmit() {
    std::vector<std::int64_t> ids;
    for (const auto& unit : _selectedUnits) ids.push_back(unit->id());
    if (_submit) _submit(ids);
}

// --- One raid team -------------------------------------------------------------------------------------------------

void ClanLootAssembleInfo::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_bossAvatar", _bossAvatar);
    fields.Link("_bossHealth", _bossHealth);
    fields.Link("_captainName", _captainName);
    fields.Link("_countdown", _countdown);
    fields.OptionalLink("_countdownGroup", _countdownGroup);
    fields.Link("_buttonText", _buttonText);
    fields.Link("_button", _button);
    fields.Links("_soldiers", _soldiers);
}

// Fills a row from one team. The team must not be null, while a null boss leaves the portrait and
// health bar as they are. Only a ready team gets a countdown and can lose its button here; any
// other status leaves early.
void ClanLootAssembleInfo::Init(const std::shared_ptr<UnitData>& bossData, std::int64_t lootIndex,
                                std::shared_ptr<ClanLootAssembleData> assembleData, ClickCallback clickCallback) {
    LootIndex = lootIndex;
    AssembleData = std::move(assembleData);
    // Cleared first, so that a second call on the same row does not make one tap fire twice.
    _button->OnClick().Clear();
    _button->OnClick().Add([this, clickCallback] {
        if (clickCallback) clickCallback(*this);
    });
    if (bossData) {
        _bossAvatar->SetUnitData(bossData);
        _bossHealth->SetFillAmount(HealthFill(*bossData));
    }
    // The first teammate listed is shown as the captain.
    if (!AssembleData->teammateNames().empty()) _captainName->SetPlainText(AssembleData->teammateNames().front());
    // The index of the next free soldier slot. It outlives this call, so units added after a
    // successful join continue behind the ones placed here.
    _avatarIndex = 0;
    for (const auto& slot : _soldiers) {
        if (slot) SlotOf(*slot).SetActive(false);
    }
    for (const auto& unit : AssembleData->units()) AddUnitAvatar(unit);

    const auto status = static_cast<ClanLootAssembleStatus>(AssembleData->status());
    switch (status) {
        case ClanLootAssembleStatus::Ready: _buttonText->SetTextByKey("join"); break;
        case ClanLootAssembleStatus::Win: _buttonText->SetTextByKey("victory"); break;
        case ClanLootAssembleStatus::Lose: _buttonText->SetTextByKey("defeated"); break;
        default: _buttonText->SetText(" "); break;
    }
    Engine::GameObject& countdown = _countdownGroup ? *_countdownGroup : _countdown->Object();
    countdown.SetActive(status == ClanLootAssembleStatus::Ready);
    if (status != ClanLootAssembleStatus::Ready) {
        // With the countdown hidden, the label takes a vertical offset of 0 and keeps its
        // horizontal one.
        if (auto* rect = _buttonText->Object().GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0f});
        }
        return;
    }
    const std::int64_t end = AssembleData->endtime();
    // Written at once, so the text does not depend on when the watch first fires.
    UpdateCountdown(end - _gameTime->Time());
    // Ends the watch of an earlier call; otherwise two timers with different end times would write
    // to the same label.
    _timerDisposable.Clear();
    _gameTime->Watch(1)
        .Subscribe([this, end](std::int64_t t) {
            UpdateCountdown(end - t);
            // The watch stops itself once the time is up: with an end of 1000, t = 940 shows 60
            // seconds left and t = 1000 ends it.
            if (end - t <= 0) _timerDisposable.Clear();
        })
        .AddTo(_timerDisposable);
    // A player who is already in the team is not offered to join it again.
    if (ContainsSelf(AssembleData->teammate())) DisableJoinButton();
}

void ClanLootAssembleInfo::UpdateCountdown(std::int64_t time) {
    const auto left = ClanRules::CountdownOf(time);
    _countdown->Text().SetTextByKeyWith("time_fmt_ms", left.minutes, left.seconds);
}

bool ClanLootAssembleInfo::ContainsSelf(const std::vector<std::string>& ids) const {
    return std::find(ids.begin(), ids.end(), _gameInfo->UserId.Value()) != ids.end();
}

// Hides the button altogether instead of greying it out. Nothing in the row shows it again; a
// refresh builds new rows.
void ClanLootAssembleInfo::DisableJoinButton() { _button->Object().SetActive(false); }

// Places a unit in the next free slot. A null unit uses up no slot, and units beyond the last slot
// are dropped without notice.
void ClanLootAssembleInfo::AddUnitAvatar(const std::shared_ptr<UnitData>& unit) {
    if (!unit || _avatarIndex >= _soldiers.size()) return;
    if (auto* slot = _soldiers[_avatarIndex].Get()) {
        SlotOf(*slot).SetActive(true);
        slot->SetUnitData(unit);
    }
    ++_avatarIndex;
}

// --- The team list -------------------------------------------------------------------------------------------------

void ClanLootDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_refreshButton", _refreshButton);
    fields.OptionalLink("_raidButton", _raidButton);
    fields.Link("_readyContainer", _readyContainer);
    fields.Link("_finishedContainer", _finishedContainer);
    fields.Link("_loading", _loading);
    fields.Link("_rowTemplate", _rowTemplate);
    fields.Link("_tabPanel", _tabPanel);
    fields.OptionalLink("_emptyHint", _emptyHint);
}

void ClanLootDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    ShowLoading(false);
    // The template only serves as the source of the rows and must not appear in the list itself.
    _rowTemplate->SetActive(false);
    if (_emptyHint) _emptyHint->SetActive(false);
    _tabPanel->clickDelegate = [this](const TabItem& tab) { OnTabClick(tab); };
    _refreshButton->OnClick().Clear();
    _refreshButton->OnClick().Add([this] { OnRefreshClicked(); });
    if (_raidButton) _raidButton->OnClick().Add([this] { _sceneLoader->LoadScene(Scenes::CLAN_LOOT_SCENE); });
}

void ClanLootDialog::OnDestroy() {
    // The delegate captures this dialog, so it is removed in case the panel still reports a tap.
    // Clearing the disposables does the same for requests that are still under way.
    if (auto* tabs = _tabPanel.Get()) tabs->clickDelegate = nullptr;
    _disposables.Clear();
    RoomDialogBase::OnDestroy();
}

void ClanLootDialog::ShowLoading(bool on) { _loading->SetActive(on); }

// Only records the tab. It loads nothing; the key decides which list the next refresh fetches.
void ClanLootDialog::OnTabClick(const TabItem& tab) { currentTab = tab.tabKey; }

// Empties and reloads the list of the current tab only. The raised counter makes answers to
// earlier requests stale, so pages of two refreshes never mix in one list.
void ClanLootDialog::OnRefreshClicked() {
    ShowLoading(true);
    const bool ready = currentTab == ReadyTab;
    (ready ? _readyData : _finishedData).clear();
    ClearRows(ready ? *_readyContainer : *_finishedContainer);
    if (_emptyHint) _emptyHint->SetActive(false);
    Request(ready, 0, ++_refreshes);
}

// Asks for one page and, from its answer, either for the next page or for the rows to be built. A
// page is taken in only if its status is 0 and it starts where the held list ends: with 20 teams
// held, a page at offset 20 is appended and one at offset 10 is not.
void ClanLootDialog::Request(bool ready, std::int64_t offset, int refresh) {
    // One paging step for both lists: take the page in when it continues the list, then ask for the rest or build.
    auto step = [this, ready, refresh](const auto& answer) {
        if (refresh != _refreshes) return;
        Teams& held = ready ? _readyData : _finishedData;
        const std::size_t before = held.size();
        ClanRules::Page page;
        if (answer) {
            page = {answer->status(), answer->offset(), answer->count(), answer->data().size()};
            if (page.status == 0 && page.offset == static_cast<std::int64_t>(before)) {
                for (const auto& team : answer->data()) {
                    if (team) held.push_back(team);
                }
                // Counts what was really kept, since null entries are skipped: a page of 10 with
                // one null adds 9, and the page rule sees 9.
                page.records = held.size() - before;
            }
        } else {
            // A missing answer is given a status other than 0, so the page rule does not take it
            // for an empty but good page.
            page.status = -1;
        }
        if (const auto next = ClanRules::NextPageOffset(page, before)) return Request(ready, *next, refresh);
        OnRefreshFinished(ready);
    };
    const auto at = static_cast<std::int32_t>(offset);
    if (ready) {
        _gameService->GetClanLootReadyList(at, NoLimit).Subscribe(step).AddTo(_disposables);
    } else {
        _gameService->GetClanLootMyFinishedList(at, NoLimit).Subscribe(step).AddTo(_disposables);
    }
}

// Builds all rows in one go after the last page, from whatever the list holds by then.
void ClanLootDialog::OnRefreshFinished(bool ready) {
    ShowLoading(false);
    Engine::GameObject& list = ready ? *_readyContainer : *_finishedContainer;
    const Teams& teams = ready ? _readyData : _finishedData;
    for (const auto& team : teams) {
        auto* row = AddRow(*_rowTemplate, list).GetComponent<ClanLootAssembleInfo>();
        if (!row) continue;
        // The action is fixed by the list the row belongs to, not by the tab that is open when it
        // is tapped.
        ClanLootAssembleInfo::ClickCallback tap = [this, ready](ClanLootAssembleInfo& info) {
            ready ? OnJoinClicked(info) : OnFinishClicked(info);
        };
        row->Init(team->boss(), team->index(), team, tap);
    }
    if (_emptyHint) _emptyHint->SetActive(teams.empty());
}

void ClanLootDialog::OnJoinClicked(ClanLootAssembleInfo& assembleInfo) {
    // Stored before the picker opens, because the picker's callback brings only unit ids and could
    // not tell which team they are for.
    _joinAssembleInfo = Engine::Ref<ClanLootAssembleInfo>(&assembleInfo);
    auto* picker = _dialogManager->GetDialog<ClanLootFighterSelectDialog>();
    if (!picker) return;
    _dialogManager->ShowDialog(picker);
    picker->Init(_unitManager->GetAllUnits(), _configManager->ClanLootMaxUnitPerPlayer(),
                 [this](const std::vector<std::int64_t>& units) { OnFighterSelected(units); });
}

// Opens the replay of a team's fight, found by the row's loot index together with the team's id.
void ClanLootDialog::OnFinishClicked(ClanLootAssembleInfo& assembleInfo) {
    const auto& team = assembleInfo.AssembleData;
    if (!team) return;
    const auto status = static_cast<ClanLootAssembleStatus>(team->status());
    // A team whose boss had fallen before its turn fought nothing: there is no fight to watch.
    if (status != ClanLootAssembleStatus::Win && status != ClanLootAssembleStatus::Lose) return;
    auto option = std::make_shared<BattleViewOption>();
    option->SetShowMapButton(false).SetShowReplayButton(true).SetHomeButtonSceneName(Scenes::HOME_SCENE);
    _sceneLoader->LoadScene(
        Scenes::BATTLE_SCENE,
        std::make_shared<ClanLootBattleLoader>(assembleInfo.LootIndex, team->id(), *_gameService, *_battles, option));
}

// Checks the pick and sends the join. An empty pick, a vanished row or too small a stock returns
// before the picker is closed, so the player can change the choice. Nothing is charged yet.
void ClanLootDialog::OnFighterSelected(const std::vector<std::int64_t>& units) {
    auto* row = _joinAssembleInfo.Get();
    if (units.empty() || !row || !row->AssembleData) return;
    // The price is fixed here and travels with the request, so the amount charged on success is
    // the amount checked against the stock, even if the configured cost changes in between.
    const auto [type, cost] = ClanRules::PriceOf(_configManager->ClanLootCostPerUnit().get(), units.size());
    if (!_resourceManager->Stock().HasEnoughResource(type, cost)) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey("not_enough_resource");
        return;
    }
    if (auto* picker = _dialogManager->GetDialog<ClanLootFighterSelectDialog>()) picker->Close();
    ShowLoading(true);
    _gameService->ClanLootJoin(row->LootIndex, row->AssembleData->id(), units)
        .Subscribe([this, cost, type, units](const std::shared_ptr<ClanLootJoin::response>& answer) {
            OnJoinResponse(answer ? answer->result() : -1, cost, type, units);
        })
        .AddTo(_disposables);
}

// The server has taken the dwellers and their price whatever the screen shows now, so the charge never waits on
// the row, which a refresh may have replaced meanwhile.
void ClanLootDialog::OnJoinResponse(std::int64_t result, std::int32_t cost, ResourceType costType,
                                    std::vector<std::int64_t> units) {
    ShowLoading(false);
    if (result != static_cast<std::int64_t>(RpcResponse::OK)) return;
    _resourceManager->Stock().ConsumeResource(costType, cost);
    auto* row = _joinAssembleInfo.Get();
    if (!row) return;
    row->DisableJoinButton();
    // The request carried ids only, so the units are looked up again for their portraits; an id no
    // longer in the roster is skipped. The row is updated in place, without reloading the list or
    // changing the team record it holds.
    const auto roster = _unitManager->GetAllUnits();
    for (const std::int64_t id : units) {
        const auto found =
            std::find_if(roster.begin(), roster.end(), [id](const auto& unit) { return unit->id() == id; });
        if (found != roster.end()) row->AddUnitAvatar(*found);
    }
}

}  // namespace Vorn
