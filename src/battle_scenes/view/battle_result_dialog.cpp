/*
 * Shows the player's past fights in two tabs, defences and attacks, and lets a fight be watched
 * again or avenged. The dialog copies both histories at its first opening and hands each list a
 * function that clones the row template and one that fills a row by index. A row,
 * BattleResultMessage, works out which side the player was on and draws everything else from that.
 * Rows are refilled with other fights as the list scrolls, so a row has to reset its buttons, its
 * loading sign and its pending request each time.
 */
#include "battle_scenes/view/battle_result_dialog.h"

#include <optional>
#include <utility>

#include "app/game_info.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/localization_keys.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/settings.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/pvp_history_manager.h"
#include "battle_scenes/view/pvp_dialog.h"
#include "battle_scenes/view/ranking_dialog.h"
#include "battle_scenes/view/revenge_dialog.h"
#include "battle_scenes/view/vs_dialog.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "protocol/game_version.h"
#include "protocol/i_game_service.h"
#include "records/battle_setup_record.h"
#include "records/pvp_record.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

// The colour of the word for a defeat; a victory takes the colour bound from the scene.
constexpr glm::vec4 White{1.0f};

// Fills a fixed set of avatar places from a squad of any size. With five places and a squad of
// three whose second entry is null, places 0 and 2 are shown and 1, 3 and 4 are hidden; units
// beyond the last place are not drawn.
void ShowSquad(const std::vector<Engine::Ref<UnitAvatar>>& avatars,
               const std::vector<std::shared_ptr<UnitData>>& squad) {
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        const bool shown = i < squad.size() && squad[i];
        avatars[i]->Object().SetActive(shown);
        if (shown) avatars[i]->SetUnitData(squad[i]);
    }
}

}  // namespace

// --- BattleResultMessage -------------------------------------------------------------------------------------------

void BattleResultMessage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Colour("_battleResultColor", _battleResultColor);
    fields.Link("_attackName", _attackName);
    fields.Link("_defenderName", _defenderName);
    fields.Link("_opponentName", _opponentName);
    fields.Link("_battleResult", _battleResult);
    fields.Link("_opponentTitle", _opponentTitle);
    fields.Link("_resourceTitle", _resourceTitle);
    fields.Link("_battleTime", _battleTime);
    fields.Link("_trophies", _trophies);
    fields.Link("_attackCapacity", _attackCapacity);
    fields.Link("_defenseCapacity", _defenseCapacity);
    fields.Link("_resource", _resource);
    fields.Link("_replay", _replay);
    fields.Link("_revenge", _revenge);
    fields.Links("_team0Avatars", _team0Avatars);
    fields.Links("_team1Avatars", _team1Avatars);
    fields.Link("_loading", _loading);
}

void BattleResultMessage::OnCreate() {
    _replay->OnClick().Add([this] { Replay(); });
    _revenge->OnClick().Add([this] { Revenge(); });
}

// MakeRow calls this right after cloning. A row that was never given the dialog ignores its
// revenge button.
void BattleResultMessage::SetRevengeDialog(RevengeDialog& dialog) { _revengeDialog = &dialog; }

void BattleResultMessage::ShowMessage(std::shared_ptr<PVPRecord> record) {
    // A null record leaves the row exactly as it was, including the fight it shows.
    if (!record) return;
    // Has to be settled before WinOrFailed, which reads the result, the trophies and the opponent
    // from the player's side.
    isAttack = record->attackerId() == _gameInfo->UserId.Value();
    _replay->Object().SetActive(false);
    _revenge->Object().SetActive(false);
    // A row scrolled onto another fight no longer waits for the last one's recording.
    _disposables.Clear();
    // The dropped request can no longer switch the sign off, and Replay refuses to start while the
    // sign is on, so it is cleared here.
    _loading->SetActive(false);
    _pvpRecord = std::move(record);
    const PVPRecord& fight = *_pvpRecord;
    WinOrFailed(fight);
    _resource->SetResources(fight.loot(), false);
    if (const auto* texts = _localization.Get()) {
        // Without a game clock the fight's own time stands in for the present, which makes its age
        // zero.
        const std::int64_t now = _gameTime.Get() ? _gameTime->Time() : fight.time();
        // A clock that is behind the fight gives an age of zero instead of a negative one: at 100,
        // a fight from 130 counts as 0 old, not -30.
        _battleTime->Text().SetTextByKey(std::string(LocalizationKeys::time_ago),
                                         {TimeLocalization(*texts).Get(std::max<std::int64_t>(now - fight.time(), 0))});
    }
    _revenge->Object().SetActive(fight.revengable());
    // Watching is offered only when the record names a version and it equals the one this program
    // runs; a record without a version gets no button.
    _replay->Object().SetActive(fight.HasVersion() && fight.version() == GameVersion::VersionMain());
    UnitMessage(fight);
}

// A fight without a winner is lost by both sides.
void BattleResultMessage::WinOrFailed(const PVPRecord& record) {
    // The value 1 means the attacker won and 0 the defender. For a player who was attacked, 1 is
    // therefore a defeat and 0 a victory.
    const bool victory = isAttack ? record.win() == 1 : record.win() == 0;
    const std::int64_t trophies = isAttack ? record.attackerTrophies() : record.defenderTrophies();
    _battleResult->SetTextByKey(std::string(victory ? LocalizationKeys::victory : LocalizationKeys::defeat));
    // The colour is set for both outcomes, because a row that last showed a victory would
    // otherwise keep that colour on a defeat.
    if (auto* word = _battleResult->GetComponent<Engine::Label>())
        word->SetColour(victory ? _battleResultColor : White);
    _resourceTitle->SetTextByKey(std::string(victory ? LocalizationKeys::stolen : LocalizationKeys::lost));
    // A victory puts a plus in front, so 15 reads "+15"; after a defeat the number is printed as
    // it is, so -15 keeps its own minus.
    _trophies->SetPlainText(victory ? "+" + std::to_string(trophies) : std::to_string(trophies));
    _opponentName->SetPlainText(isAttack ? record.defenderName() : record.attackerName());
    _opponentTitle->SetTextByKey(
        std::string(isAttack ? LocalizationKeys::you_attacked : LocalizationKeys::you_were_attacked));
    _resource->Object().SetActive(true);
}

void BattleResultMessage::UnitMessage(const PVPRecord& record) {
    // Stands in for both squads when the record carries no setup: the team powers are then worked
    // out from an empty squad and all avatars are hidden. It is static so that the references
    // below can refer to it.
    static const std::vector<std::shared_ptr<UnitData>> none;
    const auto& setup = record.battleData();
    // Side 0 is the attacker and side 1 the defender, whichever of them the player was.
    const auto& team0 = setup ? setup->team0() : none;
    const auto& team1 = setup ? setup->team1() : none;
    _attackName->SetPlainText(record.attackerName());
    _defenderName->SetPlainText(record.defenderName());
    _attackCapacity->SetPlainText(VSDialog::GetTeamPower(&team0));
    _defenseCapacity->SetPlainText(VSDialog::GetTeamPower(&team1));
    ShowSquad(_team0Avatars, team0);
    ShowSquad(_team1Avatars, team1);
}

// The history keeps the squads without the random list: the whole recording is asked for when it is watched.
void BattleResultMessage::Replay() {
    // The loading sign doubles as the mark of a request under way, so a second press while waiting
    // sends nothing.
    if (!_pvpRecord || _loading->ActiveSelf()) return;
    _loading->SetActive(true);
    // Copied by value, since _pvpRecord may point to another fight by the time the answer comes.
    const auto id = _pvpRecord->id();
    _gameService->GetPVPRecord(id)
        .Subscribe([this, id](const std::shared_ptr<GetPVPRecord::response>& answer) {
            // An answer for a fight the row no longer shows is ignored and leaves the loading sign
            // to the current one.
            if (!_pvpRecord || _pvpRecord->id() != id) return;
            // Cleared before the answer is examined, so that after an answer without a recording
            // the player can press again.
            _loading->SetActive(false);
            const auto record = answer ? answer->record() : nullptr;
            // The answer, its record and the record's setup may each be null; they fall through to
            // this one check and end in the same message.
            const auto setup = record ? record->battleData() : nullptr;
            if (!setup) {
                if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::server_error);
                return;
            }
            // A new option made for this replay, so that switching the map button off touches no
            // other battle's settings.
            auto option = std::make_shared<BattleViewOption>();
            option->SetShowMapButton(false);
            GoToBattle(*setup, std::make_shared<ReplayOverHandler>(), option, *_spriteSettings, *_battles,
                       *_sceneLoader);
        })
        .AddTo(_disposables);
}

void BattleResultMessage::Revenge() {
    if (_pvpRecord && _revengeDialog) _revengeDialog->ShowRevengeBattle(_pvpRecord);
}

// --- BattleResultDialog --------------------------------------------------------------------------------------------

void BattleResultDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    // The two tabs keep their parts in the same structure, which lets ResetView and ShowList
    // handle either one with the same code.
    fields.Link("_beAttacked", _beAttacked.list);
    fields.Link("_attack", _attack.list);
    fields.Link("_beAttackedToggle", _beAttacked.toggle);
    fields.Link("_attackToggle", _attack.toggle);
    fields.Link("_beAttackedDialog", _beAttacked.page);
    fields.Link("_attackDialog", _attack.page);
    fields.Link("_hasNotBeAttackedMessage", _beAttacked.empty);
    fields.Link("_hasNotAttackMessage", _attack.empty);
    fields.Link("_revengeDialog", _revengeDialog);
    fields.Link("_updateNumIcon", _updateNumIcon);
    fields.Link("_updateNum", _updateNum);
    fields.Link("_loading", _loading);
    fields.Link("_row", _row);
}

// Turning a tab off does nothing: the tab turned on shows its page.
void BattleResultDialog::OnCreate() {
    Dialog::OnCreate();
    // This row is just the pattern for cloning; MakeRow switches its copies on.
    _row->SetActive(false);
    for (const bool defences : {true, false}) {
        (defences ? _beAttacked : _attack).toggle->OnValueChanged().Add([this, defences](bool on) {
            if (!on) return;
            ShowPage(defences);
            // Opening either tab by hand counts as having noticed the number of new defences.
            _updateNumIcon->SetActive(false);
        });
    }
}

// Every opening starts on the defences, each tab showing its fights or, without any, what it says while empty.
void BattleResultDialog::Show() {
    // Comes before the dialog is shown, so that the tab, page and signs of the last opening do not
    // appear again.
    ResetView();
    Dialog::Show();
    FillCopies();
    ShowList(_beAttacked);
    ShowList(_attack);
    // Comes after ResetView, which switches the icon off. Without any defences in the list the
    // number is not shown, whatever the counter says.
    if (!_beAttacked.history.empty()) ShowNumIcon();
}

void BattleResultDialog::Hide() {
    Dialog::Hide();
    _updateNumIcon->SetActive(false);
}

void BattleResultDialog::ResetView() {
    _loading->SetActive(false);
    _revengeDialog->HideImmediately();
    // The toggles are set silently so that their handlers do not run in the middle of the reset;
    // that is why the page is chosen explicitly below.
    _beAttacked.toggle->SetIsOnWithoutNotify(true);
    _attack.toggle->SetIsOnWithoutNotify(false);
    ShowPage(true);
    _updateNumIcon->SetActive(false);
    // Both the list and the empty message go off here, and ShowList then turns on exactly one of
    // them for each tab.
    for (Tab* tab : {&_beAttacked, &_attack}) {
        tab->list->Object().SetActive(false);
        tab->empty->SetActive(false);
    }
}

void BattleResultDialog::ShowPage(bool defences) {
    _beAttacked.page->SetActive(defences);
    _attack.page->SetActive(!defences);
}

// Taken once for the dialog's life: the loaded lists change only at a reload, which makes a new home scene.
void BattleResultDialog::FillCopies() {
    // The exchange returns the old value: the first call gets false and goes on to copy, later
    // calls get true and leave.
    if (std::exchange(_copied, true)) return;
    auto& history = *_pvpHistoryManager;
    // The history is reached through a pointer, so its presence is asked before it is copied.
    if (history.HasAttackHistory()) _attack.history = *history.pvpAttackHistory;
    if (history.HasDefendHistory()) _beAttacked.history = *history.pvpDefendHistory;
}

// Shows either the list or the empty message of one tab. The filling function keeps a reference to
// the tab and may run long after this returns, as rows scroll, so the tab passed in has to be a
// member of the dialog and not a local copy.
void BattleResultDialog::ShowList(Tab& tab) {
    tab.toggle->SetInteractable(true);
    if (tab.history.empty()) {
        tab.empty->SetActive(true);
        return;
    }
    tab.list->Object().SetActive(true);
    tab.list->Show(
        static_cast<int>(tab.history.size()),
        [this](Engine::GameObject& content) -> Engine::GameObject& { return MakeRow(content); },
        [&tab](Engine::GameObject& row, int index) {
            auto* message = row.GetComponent<BattleResultMessage>();
            // An index outside the history leaves the row as it is.
            if (message && index >= 0 && static_cast<std::size_t>(index) < tab.history.size()) {
                message->ShowMessage(tab.history[static_cast<std::size_t>(index)]);
            }
        });
}

Engine::GameObject& BattleResultDialog::MakeRow(Engine::GameObject& content) {
    // Optional because the container may be absent: the scope is then not opened and the row is
    // cloned without it. Once opened, it lasts until the function returns and so covers the
    // cloning.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    auto& row = _templates->Clone(*_row, content);
    row.SetActive(true);
    if (auto* message = row.GetComponent<BattleResultMessage>()) message->SetRevengeDialog(*_revengeDialog);
    return row;
}

void BattleResultDialog::ShowNumIcon() {
    const auto count = _pvpHistoryManager->newDefendHistory.Value();
    // With nothing new the icon stays off, as ResetView left it.
    if (count <= 0) return;
    _updateNumIcon->SetActive(true);
    _updateNum->SetPlainText(std::to_string(count));
}

// Also registers the revenge and ranking components, so one call covers all the dialogs about past
// fights; each name given here is the one its type is registered under.
void RegisterFightRecordComponents(Engine::ComponentRegistry& registry) {
    registry.Add<BattleResultDialog>("BattleResultDialog");
    registry.Add<BattleResultMessage>("BattleResultMessage");
    registry.Add<RevengeDialog>("RevengeDialog");
    registry.Add<RankingDialog>("RankingDialog");
    registry.Add<PlayerRank>("PlayerRank");
}

}  // namespace Vorn
