/*
 * Runs the clan dialog: the player's clan or a found one on the info page, a form that both
 * creates and edits, and a search. ShowClanInfo decides which page and buttons are seen and gets
 * the record, GetClanServerResult writes it to the labels, and RefreshMemberList builds the member
 * rows. Taps on rows come back to the dialog through OnClanPicked and OnMemberPicked. Two fields
 * steer all this: _toJoinClanData, the clan picked from the search, and _showingOwnClan, which
 * decides whether the viewer's rank counts; both must be set before the page is filled. Creating,
 * joining and leaving change the page only when their events arrive.
 */
#include "social/view/clan_dialog.h"

#include <array>
#include <utility>

#include <fmt/core.h>

#include "app/events.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/server_config_manager.h"
#include "app/shared_widgets.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "protocol/i_game_service.h"
#include "records/clan_data.h"
#include "records/clan_member.h"
#include "records/game_resource.h"
#include "social/rules/clan_manager.h"
#include "social/rules/clan_message_handler.h"
#include "social/rules/clan_rules.h"

namespace Vorn {

namespace {

constexpr std::array<const char*, 4> Emblems{"clan_emblem_oak", "clan_emblem_wolf", "clan_emblem_flame",
                                             "clan_emblem_tower"};
// The own row's colour; every other row keeps its template's white.
constexpr glm::vec4 OwnRowColour{0x70 / 255.0f, 1.0f, 0x54 / 255.0f, 1.0f};

// For example, 12 members with a maximum of 50 give "12/50".
std::string MemberText(std::int64_t members, std::int32_t max) { return fmt::format("{}/{}", members, max); }

// Switches the button's whole object, not just whether it can be tapped. An unset reference is
// passed over.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

// Replaces whatever the button did before, so wiring it twice still gives one action for a tap. A
// button that needs a second listener must get it after this call.
void OnTap(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

}  // namespace

// Derives the emblem from the id alone with a 32-bit FNV-1a hash, so a clan looks the same
// wherever it is shown and nothing has to be stored. The multiplication wraps around as unsigned
// arithmetic does. An id without bytes leaves the start value, and 2166136261 % 4 = 1 picks
// "clan_emblem_wolf". Adding, removing or reordering emblems changes the look of existing clans.
std::string ClanEmblemSprite(const Wire::Bytes& clanId) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : clanId) hash = (hash ^ byte) * 16777619u;
    return Emblems[hash % Emblems.size()];
}

// --- ClanItemView --------------------------------------------------------------------------------------------------

void ClanItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("ClanNameText", ClanNameText);
    fields.Link("ClanMemeberNumsText", ClanMemeberNumsText);
    fields.Link("ClanTypeText", ClanTypeText);
    fields.Link("ClanTrophiesText", ClanTrophiesText);
    fields.OptionalLink("ClanEmblem", ClanEmblem);
}

// The clan must not be null. The row shares the record and hands the same one back when tapped.
// The member count comes ready as text, because the caller knows the maximum.
void ClanItemView::Init(ClanDialog& dialog, std::shared_ptr<Vorn::ClanData> clan, const std::string& members) {
    _dialog = Engine::Ref<ClanDialog>(&dialog);
    ClanData = std::move(clan);
    ClanNameText->SetPlainText(ClanData->name());
    ClanTypeText->SetTextByKey(std::string(ClanRules::TypeKey(ClanData->type())));
    ClanMemeberNumsText->SetText(members);
    ClanTrophiesText->SetText(std::to_string(ClanData->trophies()));
    if (ClanEmblem) ClanEmblem->SetSprite(ClanEmblemSprite(ClanData->_id()));
}

void ClanItemView::OnPointerClick(const Engine::PointerEvent&) {
    // A row that was not filled by Init, or whose dialog is gone, ignores the tap.
    if (auto* dialog = _dialog.Get(); dialog && ClanData) dialog->OnClanPicked(ClanData);
}

// --- ClanMemberButtonsView -----------------------------------------------------------------------------------------

void ClanMemberButtonsView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_memberName", _memberName);
    fields.Link("_visitButton", _visitButton);
    fields.Link("_promoteRankButton", _promoteRankButton);
    fields.Link("_demoteRankButton", _demoteRankButton);
    fields.Link("_kickButton", _kickButton);
    fields.Link("_buttonsContainer", _buttonsContainer);
    fields.OptionalLink("_arrowObj", _arrowObj);
}

void ClanMemberButtonsView::OnCreate() {
    OnTap(_visitButton, [this] {
        // This copy keeps the member alive through Hide and Visit, whatever happens to the panel's
        // own pointer.
        const auto member = _clanMemeber;
        Hide();
        if (member) _gameManager->Visit(member->id());
    });
    // The three rank actions differ only in the service method, so they share SendRankCall and
    // pass it as a pointer to member.
    OnTap(_promoteRankButton, [this] { SendRankCall(&IGameService::ClanPromoteRank); });
    OnTap(_demoteRankButton, [this] { SendRankCall(&IGameService::ClanDemoteRank); });
    OnTap(_kickButton, [this] { SendRankCall(&IGameService::ClanKick); });
}

// The member must not be null. rowY is a height in the panel's own units, counted from its middle,
// as OnMemberPicked works it out.
void ClanMemberButtonsView::Show(ClanDialog& dialog, ClanRole myClanRole, std::shared_ptr<ClanMember> member,
                                 float rowY) {
    _dialog = Engine::Ref<ClanDialog>(&dialog);
    _clanMemeber = std::move(member);
    _memberName->SetPlainText(_clanMemeber->name());
    Object().SetActive(true);
    // What is offered follows from the viewer's role alone, so the caller must pass Soldier for a
    // clan that is not the viewer's.
    const auto actions = ClanRules::ActionsFor(myClanRole);
    SetShown(_promoteRankButton, actions.promote);
    SetShown(_demoteRankButton, actions.demote);
    SetShown(_kickButton, actions.kick);
    // The buttons stand beside the row, the arrow pointing at it.
    if (auto* rect = _buttonsContainer->GetComponent<Engine::RectTransform>()) {
        // Only the height follows the row; the sideways place stays as the layout has it.
        const glm::vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, rowY});
    }
    if (_arrowObj) {
        if (auto* arrow = _arrowObj->GetComponent<Engine::RectTransform>()) {
            arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, rowY});
        }
    }
}

void ClanMemberButtonsView::Hide() {
    // Ends the wait for a rank answer that is still on its way, besides hiding the panel.
    _disposables.Clear();
    Object().SetActive(false);
}

void ClanMemberButtonsView::OnPointerClick(const Engine::PointerEvent&) { Hide(); }

// A template because the service calls answer with different response types. Its uses are all in
// this source file, so the definition can stay here.
template <typename Call>
void ClanMemberButtonsView::SendRankCall(Call call) {
    if (!_clanMemeber) return;
    // The id is copied because the panel may show another member by the time the answer comes. The
    // member is then looked up again by this id.
    const std::string id = _clanMemeber->id();
    auto dialog = _dialog;
    // The answer outlives the panel, which hides at once; it is kept by the dialog's own member.
    auto answer = ((*_gameService).*call)(id);
    // Hide clears _disposables, so it must run before the subscription below is added there; the
    // other way round the answer would be dropped at once.
    Hide();
    answer
        .Subscribe([this, id, dialog](const auto& response) {
            if (!response || response->result() != static_cast<std::int64_t>(RpcResponse::OK)) return;
            // The clan is read when the answer arrives, not when the call is sent: the record may
            // have been replaced or dropped in between.
            const auto& clan = _clanManager->ClanData();
            if (!clan) return;
            auto& members = clan->mutable_members();
            const auto found = std::find_if(members.begin(), members.end(),
                                            [&](const auto& member) { return member && member->id() == id; });
            // A member who has left the list meanwhile needs no change, and the answer is ignored.
            if (found == members.end()) return;
            // A response with members() brings the whole new list; one without it brings just the
            // new role of this member. The lambda has to stay generic, since only then is the
            // branch that does not fit the response type left uncompiled. Replacing the list makes
            // `found` invalid, so it must not be used after that.
            if constexpr (requires { response->members(); }) {
                members = response->members();
            } else {
                (*found)->set_role(response->role());
            }
            // The record was changed in place, which OnUpdate does not notice, so the dialog is
            // told directly, if it still exists.
            if (auto* owner = dialog.Get()) owner->OnMembersChanged();
        })
        .AddTo(_disposables);
}

// --- ClanMemberItemView --------------------------------------------------------------------------------------------

void ClanMemberItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("Rank", Rank);
    fields.Link("MemberName", MemberName);
    fields.Link("Role", Role);
    fields.Link("Trophies", Trophies);
    fields.Link("BackgroundImage", BackgroundImage);
}

// The member must not be null. For the player's own row, name and trophies come from the live game
// info and not from the clan record, which can be older: with 1200 in the record and 1230 on the
// counter, the row shows 1230. Rank and role are the record's in both cases.
void ClanMemberItemView::Init(ClanDialog& dialog, std::shared_ptr<ClanMember> member, ClanRole myClanRole, bool isMe) {
    _dialog = Engine::Ref<ClanDialog>(&dialog);
    ViewClanMember = std::move(member);
    MyClanRole = myClanRole;
    _isMe = isMe;
    Object().Transform().SetLocalScale(glm::vec3(1.0f));
    Rank->SetText(std::to_string(ViewClanMember->rank()));
    Role->SetTextByKey(std::string(ClanRoleKey(ViewClanMember->role())));
    const auto& info = *_gameInfo;
    MemberName->SetPlainText(isMe ? info.UserName.Value() : ViewClanMember->name());
    Trophies->SetText(std::to_string(isMe ? info.Trophies.Value() : ViewClanMember->trophies()));
    BackgroundImage->SetColour(isMe ? OwnRowColour : glm::vec4(1.0f));
}

void ClanMemberItemView::OnPointerClick(const Engine::PointerEvent&) {
    // The player's own row opens no panel, so nobody can visit, promote, demote or kick themselves
    // from here.
    if (auto* dialog = _dialog.Get(); dialog && !_isMe) dialog->OnMemberPicked(*this);
}

// --- ClanDialog ----------------------------------------------------------------------------------------------------

void ClanDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_tabPanel", _tabPanel);
    fields.Links("_infoTabTitles", _infoTabTitles);
    fields.Link("_editPage", _editPage);
    fields.Link("_infoPage", _infoPage);
    fields.Link("_searchPage", _searchPage);
    fields.Link("_nameInput", _nameInput);
    fields.Link("_descInput", _descInput);
    fields.Links("_typeToggles", _typeToggles);
    fields.Link("_trophiesText", _trophiesText);
    fields.Link("_increaseButton", _increaseButton);
    fields.Link("_decreaseButton", _decreaseButton);
    fields.Link("_createButton", _createButton);
    fields.Link("_saveButton", _saveButton);
    fields.Link("_cancelButton", _cancelButton);
    fields.Link("_costObject", _costObject);
    fields.Link("_costView", _costView);
    fields.Link("_clanName", _clanName);
    fields.Link("_clanDescription", _clanDescription);
    fields.Link("_clanType", _clanType);
    fields.Link("_requiredTrophies", _requiredTrophies);
    fields.Link("_memberCount", _memberCount);
    fields.OptionalLink("_clanEmblem", _clanEmblem);
    fields.Link("_memberList", _memberList);
    fields.Link("_memberRow", _memberRow);
    fields.Link("_leaveButton", _leaveButton);
    fields.Link("_editButton", _editButton);
    fields.Link("_joinButton", _joinButton);
    fields.Link("_searchInput", _searchInput);
    fields.Link("_findButton", _findButton);
    fields.Link("_resultList", _resultList);
    fields.Link("_resultRow", _resultRow);
    fields.Link("_resultLabel", _resultLabel);
    fields.Link("_hint", _hint);
    fields.Link("_memberButtons", _memberButtons);
}

void ClanDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    // Closing forgets the clan picked from the search, so that the record is not kept alive by a
    // closed dialog.
    SetClosedCallback([this](Dialog&) { _toJoinClanData.reset(); });
    _tabPanel->clickDelegate = [this](const TabItem& tab) { OnTabSelected(tab); };
    OnTap(_createButton, [this] { CreateClan(); });
    OnTap(_editButton, [this] { EditClan(); });
    OnTap(_saveButton, [this] { SaveChange(); });
    OnTap(_cancelButton, [this] { Cancel(); });
    OnTap(_leaveButton, [this] { LeaveClan(); });
    OnTap(_joinButton, [this] { JoinClan(); });
    OnTap(_findButton, [this] { FindClan(); });
    OnTap(_increaseButton, [this] { IncreaseRanking(); });
    OnTap(_decreaseButton, [this] { DecreaseRanking(); });
    // The type's toggles work as one choice: the option's place is the clan type.
    for (std::size_t i = 0; i < _typeToggles.size(); ++i) {
        _typeToggles[i]->OnValueChanged().Add([this, i](bool on) {
            // Only the toggle going on acts. SelectType then turns the others off without a
            // report, so this handler is not entered again.
            if (on) SelectType(static_cast<std::int64_t>(i));
        });
    }
    // Both rows are patterns for AddRow to copy and stay hidden themselves.
    _memberRow->SetActive(false);
    _resultRow->SetActive(false);
    _memberButtons->Object().SetActive(false);
    // The record as the dialog is made, while it is hidden: only a later change of record is news.
    _seenClan = _clanManager->ClanData();
    // Subscribed once for the dialog's whole life, so the events are handled while it is hidden as
    // well.
    SubscribeClanEvents();
}

void ClanDialog::SubscribeClanEvents() {
    _publisher->Receive<ClanCreateEvent>()
        .Subscribe([this](const ClanCreateEvent& event) {
            // The cost is taken from the local stock when the creation is reported, not when it is
            // asked for, so a refused request costs nothing here. Without a configured cost
            // nothing is taken.
            if (auto cost = _configManager->CreateClanCost()) {
                _resourceManager->Stock().ConsumeResource(static_cast<ResourceType>(cost->type()), cost->amount());
            }
            _publisher->Publish(ClanInfoEvent{});
            ResetTabs();
            ShowPage(true);
            // The event's id is lent only for this call; ShowClanInfo makes its own copy. If the
            // clan manager holds the record already, the page is filled from it, otherwise the
            // server is asked.
            ShowClanInfo(&event._clanId, true);
        })
        .AddTo(_disposables);
    _publisher->Receive<ClanJoinEvent>()
        .Subscribe([this](const ClanJoinEvent&) {
            ResetTabs();
            SetShown(_joinButton, false);
            SetShown(_leaveButton, true);
            _publisher->Publish(ClanInfoEvent{});
            // Set before the page is filled, because RefreshMemberList reads it to decide whether
            // the player's rank counts.
            _showingOwnClan = true;
            // The record comes from the clan manager and not from an answer, so 0, the code for
            // success, is passed along. A null record only logs a warning and leaves the labels as
            // they were.
            GetClanServerResult(0, _clanManager->ClanData());
        })
        .AddTo(_disposables);
    _publisher->Receive<ClanLeaveEvent>()
        .Subscribe([this](const ClanLeaveEvent&) {
            _publisher->Publish(ClanInfoEvent{});
            // The form is put back into its create state before it is shown, as it may still be
            // set up for editing the clan just left.
            ResetEditPage();
            ShowPage(false);
        })
        .AddTo(_disposables);
}

void ClanDialog::OnDestroy() {
    // The callbacks in both collections hold this dialog, so none may be left waiting once it is
    // destroyed.
    _disposables.Clear();
    _viewCalls.Clear();
    _toJoinClanData.reset();
    RoomDialogBase::OnDestroy();
}

void ClanDialog::OnUpdate() {
    const auto& clan = _clanManager->ClanData();
    // Compares pointers, not contents: only a replaced record counts as a change. Code that edits
    // the record in place, such as SaveChange or a rank change, has to refresh the page itself.
    if (clan == _seenClan) return;
    // Noted even while hidden, so a change made in that time does not close or refill the dialog
    // at its next opening; Show fills everything anew anyway.
    _seenClan = clan;
    if (IsHidden() || IsHiding()) return;
    // The player is no longer in a clan while the dialog is open, so it closes.
    if (!clan) return Close();
    // A reload of the own clan must not write over a clan found by the search that the page shows.
    if (_infoPage->ActiveSelf() && _showingOwnClan) RefreshMemberList(clan->members());
}

void ClanDialog::Show() {
    RoomDialogBase::Show();
    // Switched off again in OnHideComplete, so the two must stay a pair.
    _publisher->Publish(HighlightResourceEvent{true});
    InitUI();
}

void ClanDialog::OnHideComplete() {
    RoomDialogBase::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

// The order counts. The picked clan is forgotten first, since ShowClanInfo reads it for the join
// button. The form is reset before ShowClanInfo because the reset hides the edit button, which
// ShowClanInfo may show again to a leader.
void ClanDialog::InitUI() {
    _toJoinClanData.reset();
    ResetEditPage();
    ResetSearchPage();
    ResetTabs();
    ShowClanInfo(_clanManager->GetPlayerClanId(), true);
    _memberButtons->Hide();
}

// Puts the shared form into its create state: empty fields, the first clan type, zero trophies,
// the create button and the cost. EditClan turns it into the edit state.
void ClanDialog::ResetEditPage() {
    _nameInput->SetText("");
    _descInput->SetText("");
    SelectType(0);
    _trophiesText->SetText("0");
    SetShown(_createButton, true);
    SetShown(_saveButton, false);
    SetShown(_cancelButton, false);
    SetShown(_editButton, false);
    _costObject->SetActive(true);
    if (const auto cost = _configManager->CreateClanCost()) {
        _costView->Set(static_cast<ResourceType>(cost->type()), static_cast<std::int32_t>(cost->amount()), false);
    }
}

void ClanDialog::ResetSearchPage() {
    // Neither the result heading nor the "nothing found" hint is right before a search has been
    // answered.
    _resultLabel->SetActive(false);
    _hint->Object().SetActive(false);
    _searchInput->SetText("");
    ClearRows(*_resultList);
}

void ClanDialog::ResetTabs() {
    // Putting the tabs back is no choice of the player's: the tab bar is not to report it.
    if (!_tabPanel->Tabs().empty()) {
        // Were the activation reported, OnTabSelected would call this method again for the "Info"
        // tab, and would drop the clan that OnClanPicked has just stored. The delegate is
        // therefore taken out for the call and put back after it.
        auto report = std::exchange(_tabPanel->clickDelegate, nullptr);
        _tabPanel->ActivateTab(_tabPanel->Tabs().front());
        _tabPanel->clickDelegate = std::move(report);
    }
    const char* key = _clanManager->IsJoinedClan() ? "your_clan" : "create_clan";
    for (const auto& title : _infoTabTitles) title->SetTextByKey(key);
}

// The info page and the form share one place, so one is shown exactly when the other is not. The
// search page is not switched here.
void ClanDialog::ShowPage(bool info) {
    _infoPage->SetActive(info);
    _editPage->SetActive(!info);
}

void ClanDialog::ShowClanInfo(const Wire::Bytes* clanId, bool isMyClan) {
    // Drops answers still awaited for an earlier view; a late one would otherwise write over the
    // clan now being shown.
    _viewCalls.Clear();
    ShowPage(_clanManager->IsJoinedClan() || clanId);
    // All three buttons go off before the return below, so that a missing id leaves none of them
    // from the last clan.
    SetShown(_leaveButton, false);
    SetShown(_joinButton, false);
    SetShown(_editButton, false);
    if (!clanId) return;
    const Wire::Bytes id = *clanId;
    // A clan found by the search can turn out to be the player's own and is then treated as such,
    // with the leave button and the player's rank.
    const bool mine = isMyClan || ClanRules::SameClan(_clanManager->GetPlayerClanId(), &id);
    if (!isMyClan) {
        for (const auto& title : _infoTabTitles) title->SetTextByKey("clan");
    }
    SetShown(_leaveButton, mine);
    SetShown(_editButton, mine && _clanManager->GetMyClanRole() == ClanRole::Leader);
    const auto& own = _clanManager->ClanData();
    // A record with an empty id counts as no clan, just as a missing record does.
    const bool outside = !own || own->_id().empty();
    // Joining is offered only for a clan picked from the search whose type allows it. The trophies
    // are not looked at here but at the tap, in JoinClan.
    SetShown(_joinButton, outside && _toJoinClanData && ClanRules::Joinable(_toJoinClanData->type()));
    _showingOwnClan = mine;
    // The record at hand is enough for the player's own clan. A clan picked from the search is
    // asked for, even when it is the player's own.
    if (isMyClan && own) return GetClanServerResult(0, own);
    _gameService->GetClan(id)
        .Subscribe([this](const std::shared_ptr<GetClan::response>& answer) {
            if (answer) GetClanServerResult(answer->result(), answer->clanData());
        })
        .AddTo(_viewCalls);
}

void ClanDialog::GetClanServerResult(std::int64_t code, const std::shared_ptr<Vorn::ClanData>& clanData) {
    // On failure the method returns before touching a label, so the page keeps what it showed
    // before.
    if (code != 0 || !clanData) {
        Engine::Log::Warning(">>>>>>>>>>>>>>>>> GetClanServerResult Error !");
        return;
    }
    _clanName->SetPlainText(clanData->name());
    _clanDescription->SetPlainText(clanData->description());
    _clanType->SetTextByKey(std::string(ClanRules::TypeKey(clanData->type())));
    _requiredTrophies->SetText(std::to_string(clanData->requiredTrophies()));
    // Counts the members actually listed, where a search result has only the count given by
    // membersCount.
    _memberCount->SetText(
        MemberText(static_cast<std::int64_t>(clanData->members().size()), _configManager->ClanMaxMemberNumber()));
    if (_clanEmblem) _clanEmblem->SetSprite(ClanEmblemSprite(clanData->_id()));
    RefreshMemberList(clanData->members());
}

void ClanDialog::RefreshMemberList(const std::vector<std::shared_ptr<ClanMember>>& members) {
    ClearRows(*_memberList);
    const std::string& me = _gameInfo->UserId.Value();
    ClanRole myRole = ClanRole::Soldier;
    // The viewer's role is found in a pass of its own, because each row needs it from the start:
    // if the player is a leader but second in the list, the first row must already get Leader. A
    // player who is not listed counts as Soldier.
    for (const auto& member : members) {
        if (member && member->id() == me) {
            myRole = static_cast<ClanRole>(member->role());
            break;
        }
    }
    // Ranks are the own clan's: in a clan the player only looks at, the viewer has none to use.
    if (!_showingOwnClan) myRole = ClanRole::Soldier;
    for (const auto& member : members) {
        if (!member) continue;
        if (auto* row = AddRow(*_memberRow, *_memberList).GetComponent<ClanMemberItemView>()) {
            row->Init(*this, member, myRole, member->id() == me);
        }
    }
}

void ClanDialog::OnTabSelected(const TabItem& tab) {
    if (tab.tabKey == "Info") {
        // Also puts the tab titles back, which ShowClanInfo had changed to "clan" for a clan
        // picked from the search.
        ResetTabs();
        // Coming back to this tab leaves the picked clan and returns to the player's own. Without
        // a picked clan the page is right already and is not loaded again.
        if (_toJoinClanData) {
            _toJoinClanData.reset();
            ShowClanInfo(_clanManager->GetPlayerClanId(), true);
        }
    }
    _memberButtons->Hide();
}

void ClanDialog::OnClanPicked(std::shared_ptr<Vorn::ClanData> clan) {
    // Stored before ShowClanInfo, which decides from it whether to offer joining.
    _toJoinClanData = std::move(clan);
    // Comes before ShowClanInfo as well: this sets the titles by the player's own state, and
    // ShowClanInfo then changes them to "clan".
    ResetTabs();
    const Wire::Bytes id = _toJoinClanData->_id();
    ShowClanInfo(&id, false);
}

void ClanDialog::OnMemberPicked(const ClanMemberItemView& row) {
    // A clan that is only looked at gives the viewer the lowest role, so the panel offers no rank
    // actions from a role held elsewhere.
    ClanRole myRole = _showingOwnClan ? _clanManager->GetMyClanRole() : ClanRole::Soldier;
    float y = 0.0f;
    // The row's place in the list, as the panel beside the list counts it.
    if (auto* rect = row.Object().GetComponent<Engine::RectTransform>()) {
        const auto [low, high] = rect->WorldCorners();
        if (auto* panel = _memberButtons->Object().GetComponent<Engine::RectTransform>()) {
            const auto [panelLow, panelHigh] = panel->WorldCorners();
            // World units for one unit of the panel. If the panel reaches from 100 to 900 with a
            // height of 400, the scale is 2; a row from 640 to 700 has its middle at 670, 170
            // above the panel's middle at 500, which gives y = 85. A panel without height is taken
            // at scale 1, which avoids a division by zero.
            const float scale = panel->Size().y > 0 ? (panelHigh.y - panelLow.y) / panel->Size().y : 1.0f;
            y = ((low.y + high.y) / 2 - (panelLow.y + panelHigh.y) / 2) / (scale > 0 ? scale : 1.0f);
        }
    }
    _memberButtons->Show(*this, myRole, row.Member(), y);
}

void ClanDialog::OnMembersChanged() {
    // While another clan is on the page its rows stay, since the change was to the player's own
    // clan.
    if (const auto& clan = _clanManager->ClanData(); clan && _showingOwnClan) RefreshMemberList(clan->members());
}

void ClanDialog::Toast(std::string_view key) {
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

std::int64_t ClanDialog::SelectedType() const {
    for (std::size_t i = 0; i < _typeToggles.size(); ++i) {
        if (_typeToggles[i]->IsOn()) return static_cast<std::int64_t>(i);
    }
    // With no toggle on, the type is 0, the same one that ResetEditPage selects.
    return 0;
}

void ClanDialog::SelectType(std::int64_t type) {
    for (std::size_t i = 0; i < _typeToggles.size(); ++i) {
        // Set without notifying, as the toggles' handler calls this method. A type beyond the last
        // toggle turns them all off, and SelectedType then gives 0.
        _typeToggles[i]->SetIsOnWithoutNotify(static_cast<std::int64_t>(i) == type);
    }
}

// Stops at the first refusal, so the player sees one toast at a time. The cost is checked only for
// a new clan, and if none is configured that check passes.
bool ClanDialog::VerifyClanInfo(bool verifyCreateCost) {
    if (const auto refusal = ClanRules::NameRefusal(_nameInput->Text())) {
        Toast(*refusal);
        return false;
    }
    if (verifyCreateCost) {
        const auto cost = _configManager->CreateClanCost();
        if (cost &&
            !_resourceManager->Stock().HasEnoughResource(static_cast<ResourceType>(cost->type()), cost->amount())) {
            Toast("not_enough_resource");
            return false;
        }
    }
    return true;
}

// The label's text is the only place where the chosen number is kept, so each step reads it and
// writes it back.
void ClanDialog::IncreaseRanking() { _trophiesText->SetText(ClanRules::RaiseTrophies(_trophiesText->Text())); }

void ClanDialog::DecreaseRanking() { _trophiesText->SetText(ClanRules::LowerTrophies(_trophiesText->Text())); }

void ClanDialog::CreateClan() {
    // A refusal leaves the form as typed. After the request the page waits for ClanCreateEvent,
    // which also takes the cost.
    if (!VerifyClanInfo(true)) return;
    _clanManager->CreateClan(_nameInput->Text(), _descInput->Text(), SelectedType(),
                             ClanRules::TrophiesOf(_trophiesText->Text()));
}

void ClanDialog::EditClan() {
    ShowPage(false);
    SetShown(_saveButton, true);
    SetShown(_cancelButton, true);
    SetShown(_createButton, false);
    _costObject->SetActive(false);
    // The form starts from the record held now; without one the fields stay as they are.
    if (const auto& clan = _clanManager->ClanData()) {
        _nameInput->SetText(clan->name());
        _descInput->SetText(clan->description());
        SelectType(clan->type());
        _trophiesText->SetText(std::to_string(clan->requiredTrophies()));
    }
}

void ClanDialog::SaveChange() {
    const auto& own = _clanManager->ClanData();
    if (!own || !VerifyClanInfo(false)) return;
    // The changes go into a separate record, so the one held by the clan manager stays as it was
    // until the server accepts them. Only the id and the editable fields are filled in, not the
    // members.
    auto edited = std::make_shared<Vorn::ClanData>();
    edited->set__id(own->_id());
    edited->set_name(_nameInput->Text());
    edited->set_description(_descInput->Text());
    edited->set_type(SelectedType());
    edited->set_requiredTrophies(ClanRules::TrophiesOf(_trophiesText->Text()));
    // Kept in _disposables and not in _viewCalls, so looking at another clan meanwhile does not
    // drop the answer to a save.
    _gameService->UpdateClan(edited)
        .Subscribe([this, edited](const std::shared_ptr<UpdateClan::response>& answer) {
            const auto& clan = _clanManager->ClanData();
            if (!answer || answer->result() != 0 || !clan) return;
            // The held record is changed in place and keeps its members. Its pointer stays the
            // same, so OnUpdate sees no change and the page is refilled below.
            clan->set_name(edited->name());
            clan->set_description(edited->description());
            clan->set_type(edited->type());
            clan->set_requiredTrophies(edited->requiredTrophies());
            _gameInfo->ClanName.SetValue(edited->name());
            // Must come before ShowClanInfo: the reset hides the edit button, and ShowClanInfo
            // gives it back to a leader.
            ResetEditPage();
            ShowPage(true);
            ShowClanInfo(_clanManager->GetPlayerClanId(), true);
        })
        .AddTo(_disposables);
}

void ClanDialog::Cancel() {
    ResetEditPage();
    ShowPage(true);
}

// Just sends the wish; the page changes when ClanLeaveEvent arrives.
void ClanDialog::LeaveClan() { _clanManager->LeaveClan(); }

// The trophies the player has now, as the counter shows them: the game state's copy is only as new as the last load.
void ClanDialog::JoinClan() {
    if (!_toJoinClanData) return;
    // Having exactly the required number is enough: for 800, a player with 800 may join and one
    // with 799 gets the toast.
    if (_gameInfo->Trophies.Value() < _toJoinClanData->requiredTrophies()) {
        Toast("not_enough_trophies");
        return;
    }
    _clanManager->JoinClan(_toJoinClanData->_id());
}

void ClanDialog::FindClan() {
    const std::string text = _searchInput->Text();
    // The text is captured, so the hint names what was searched for even if the input has changed
    // since. The wait sits in _viewCalls, so opening a clan ends it.
    _gameService->FindClan(text)
        .Subscribe([this, text](const std::shared_ptr<FindClan::response>& answer) {
            // A failed search leaves the earlier results standing; the rows are cleared only once
            // a good answer is there.
            if (!answer || answer->result() != 0) return;
            ClearRows(*_resultList);
            const auto& clans = answer->clanDataList();
            if (clans.empty()) {
                _hint->Object().SetActive(true);
                // The typed text becomes part of a localized text here and cannot go through
                // SetPlainText, so it is escaped to be shown as typed.
                _hint->Text().SetTextByKey("nothing_found", {Engine::Label::Escape(text)});
                _resultLabel->SetActive(false);
                return;
            }
            _hint->Object().SetActive(false);
            _resultLabel->SetActive(true);
            for (const auto& clan : clans) {
                if (!clan) continue;
                if (auto* row = AddRow(*_resultRow, *_resultList).GetComponent<ClanItemView>()) {
                    row->Init(*this, clan, MemberText(clan->membersCount(), _configManager->ClanMaxMemberNumber()));
                }
            }
        })
        .AddTo(_viewCalls);
}

}  // namespace Vorn
