/*
 * Shows the players' ranking by trophies, with a visit button on the other players' rows. The
 * dialog asks the server for the list, keeps it and lets the grid build rows from a hidden pattern
 * row, which FillRow then fills by index. Each PlayerRank holds the record it was last given and
 * uses it both for its texts and for the visit.
 */
#include "battle_scenes/view/ranking_dialog.h"

#include "app/game_info.h"
#include "castle/rules/game_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "protocol/i_game_service.h"
#include "records/rank_info.h"

namespace Vorn {

// --- PlayerRank ----------------------------------------------------------------------------------------------------

void PlayerRank::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_rankNumber", _rankNumber);
    fields.Link("_playerTrophies", _playerTrophies);
    fields.Link("_playerName", _playerName);
    fields.Link("_playerVisit", _playerVisit);
}

// The handler is added once and reads the record at the tap, so refilling the row needs no new
// handler.
void PlayerRank::OnStart() {
    _playerVisit->OnClick().Add([this] { OnVisitClicked(); });
}

void PlayerRank::ChangeRankNumber(std::string text) { _rankNumber->SetPlainText(std::move(text)); }

// Writes out the record the row holds, so the record must be handed over first; without one the
// row stays as it is.
void PlayerRank::Changemessage() {
    if (!_rankInfo) return;
    _playerName->SetPlainText(_rankInfo->name());
    _playerTrophies->SetPlainText(std::to_string(_rankInfo->trophies()));
    // The player's own row offers no visit. The button is set both ways, so a row refilled with
    // another player gets it back.
    _playerVisit->Object().SetActive(_rankInfo->id() != _gameInfo->UserId.Value());
}

void PlayerRank::OnVisitClicked() {
    if (_rankInfo) _gameManager->Visit(_rankInfo->id());
}

// --- RankingDialog -------------------------------------------------------------------------------------------------

void RankingDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_infinityGridLayoutGroup", _infinityGridLayoutGroup);
    fields.Value("_amount", _amount);
    fields.Link("_rankingLoading", _rankingLoading);
    fields.Link("_ranking", _ranking);
    fields.Link("_row", _row);
    fields.Colour("_darkRow", _darkRow);
    fields.Colour("_lightRow", _lightRow);
}

void RankingDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    // The linked row is only the pattern that AddRow works from, so it must not show up in the
    // list itself.
    _row->SetActive(false);
}

// The first good answer is the list for the dialog's life; until one comes, each showing asks again.
void RankingDialog::Show() {
    RoomDialogBase::Show();
    _rankingLoading->SetActive(!_rankInfos);
    _ranking->SetActive(_rankInfos.has_value());
    if (_rankInfos) return RefreshRows();
    _gameService->GetPVPRankList(0, _amount)
        .Subscribe([this](const std::shared_ptr<GetPVPRankList::response>& answer) {
            // Several showings may each have a request under way. The first good answer wins, and
            // later ones must not replace the list under rows already shown.
            if (!answer || answer->result() != 0 || _rankInfos) return;
            // An empty list counts as an answer too: the loading sign goes, no rows appear and no
            // further request is made.
            _rankInfos = answer->ranklist();
            RefreshRows();
        })
        .AddTo(_disposables);
}

// A list that arrives while the dialog is closed waits for the next showing.
void RankingDialog::RefreshRows() {
    if (!Object().ActiveInHierarchy() || !_rankInfos) return;
    _rankingLoading->SetActive(false);
    _ranking->SetActive(true);
    _infinityGridLayoutGroup->Show(
        static_cast<int>(_rankInfos->size()),
        [this](Engine::GameObject& content) -> Engine::GameObject& { return AddRow(*_row, content); },
        [this](Engine::GameObject& row, int index) { FillRow(row, index); });
}

// Everything is derived from the index, so a row can be filled again for another place. Index 0
// gives rank "1" on the light shade, index 1 rank "2" on the dark one.
void RankingDialog::FillRow(Engine::GameObject& row, int index) const {
    auto* rank = row.GetComponent<PlayerRank>();
    if (!rank || index < 0) return;
    rank->ChangeRankNumber(std::to_string(index + 1));
    if (auto* shade = row.GetComponent<Engine::UiImage>()) shade->SetColour(index % 2 == 1 ? _darkRow : _lightRow);
    // Past the end of the list a row has its number and shade but no record to take.
    if (static_cast<std::size_t>(index) >= _rankInfos->size()) return;
    // Despite its name this gives the record to the row; Changemessage then writes it out, so the
    // order matters.
    rank->GetRankInfo((*_rankInfos)[static_cast<std::size_t>(index)]);
    rank->Changemessage();
}

}  // namespace Vorn
