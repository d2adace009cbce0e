/*
 * Runs the search for an opponent from payment to battle. OnSearch checks the squad and the stock
 * and takes the price, RunSearch sends the request under a new number, and OnSearchAnswer stores
 * the answer and either shows the opponent or reports that none was found. OnBattleClicked then
 * asks the server for the set-up, which GoToBattle passes on to the battle scene. The counter
 * _index tells a current answer from a stale one, and _opponent decides whether there is anyone to
 * attack. The stakes and GoToBattle do not depend on the dialog's state, so other views can use
 * them.
 */
#include "battle_scenes/view/pvp_dialog.h"

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/localization_keys.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/pvp_over_handler.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/resource_brief.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "goals/rules/reward_handler.h"
#include "protocol/i_game_service.h"
#include "records/battle_setup_record.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"

namespace Vorn {

using State = ButtonSwitch::ButtonState;

// The stakes are no component of their own: they link from the fields of the dialog that holds
// them, so these names belong in that dialog's template entry.
void PVPStakes::Bind(Engine::Fields& fields) {
    fields.Link("_availableLootParent", _availableLootParent);
    fields.Links("_lootResourceMessage", _lootResourceMessage);
    fields.Link("_trophiesNum", _trophiesNum);
    fields.Link("_winTrophiesNum", _winTrophiesNum);
    fields.Link("_defeatTrophiesNum", _defeatTrophiesNum);
    fields.Link("_pvpRewardMessage", _pvpRewardMessage);
}

// Meant to be called once, since each call adds another handler to every slot. The info is asked
// for at the tap, not here, so later searches need no new registration. The handlers keep a
// pointer to these stakes, which must therefore stay in place as long as the slots can be tapped.
void PVPStakes::OnSlotClicked(std::function<const PVPBattleInfo*()> shown) {
    for (const auto& slot : _lootResourceMessage) {
        slot->_button->OnClick().Add([this, shown, slot = slot.Get()] {
            if (const auto* info = shown()) {
                _pvpRewardMessage->Show(slot->Object().Transform().Position(), info->loot(), *slot);
            }
        });
    }
}

// Only the two groups are switched off; the slots keep their last content, which Show resets
// before filling them.
void PVPStakes::Hide() {
    _availableLootParent->SetActive(false);
    _trophiesNum->SetActive(false);
}

void PVPStakes::Show(const PVPBattleInfo& info, const SpriteSettings& sprites) {
    _availableLootParent->SetActive(!info.loot().empty());
    _trophiesNum->SetActive(true);
    // The sign is put in front of the number as text, so 30 to win and 12 to lose read "+30" and
    // "-12".
    _winTrophiesNum->SetPlainText("+" + std::to_string(info.trophies_win()));
    _defeatTrophiesNum->SetPlainText("-" + std::to_string(info.trophies_lose()));
    const auto& loot = info.loot();
    for (const auto& slot : _lootResourceMessage) slot->Object().SetActive(false);
    // With five loot entries and three slots, only the first three entries are looked at. A null
    // entry uses up its turn without showing anything.
    for (std::size_t i = 0; i < loot.size() && i < _lootResourceMessage.size(); ++i) {
        if (!loot[i]) continue;
        const auto type = loot[i]->ResourceType();
        for (const auto& slot : _lootResourceMessage) {
            // Slots are matched by resource type, not by position. Two entries of one type would
            // write to the same slot, and the later amount stays.
            if (slot->resourceType != type) continue;
            slot->Object().SetActive(true);
            slot->_resourceIcon->SetSprite(sprites.GetResourceIconSprite(type));
            slot->_resourceNum->SetText(std::to_string(static_cast<std::int32_t>(loot[i]->amount())));
        }
    }
}

void GoToBattle(const BattleSetupRecord& setup, std::shared_ptr<BattleOverHandler> reporter,
                std::shared_ptr<BattleViewOption> option, const SpriteSettings& sprites, BattleDataProvider& battles,
                SceneLoader& scenes) {
    // The battle's data is in place before the scene is loaded, since that is where the battle
    // takes it from.
    battles.Data = BattleDataProvider::Create(setup.team0(), setup.team1(), setup.randomNumbers(), setup.randomMax(),
                                              std::move(reporter));
    // Replaces any background the caller has chosen, and has to come before the option is moved
    // into the loader helper.
    option->SetBackground(sprites.BattleBackground.pvpBackground);
    scenes.LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(std::move(option)));
}

void PVPDialog::Bind(Engine::Fields& fields) {
    VSDialog::Bind(fields);
    fields.Link("_searchButton", _searchButton);
    fields.Link("_searchCostView", _searchCostView);
    fields.Link("_searchOpponent", _searchOpponent);
    fields.Link("_searchText", _searchText);
    fields.Link("_searchAnim", _searchAnim);
    fields.Link("_opponentPosition", _opponentPosition);
    _stakes.Bind(fields);
}

void PVPDialog::OnCreate() {
    VSDialog::OnCreate();
    _searchButton->OnClick().Add([this] { OnSearch(); });
    // The base dialog's battle callback leads here for good, whereas the mission map sets it anew
    // for each level.
    GoBattleCallback = [this] { OnBattleClicked(); };
    _stakes.OnSlotClicked([this] { return _info.get(); });
}

// The squad is read once: _okToBattle is set nowhere else, and OnSearch relies on it.
void PVPDialog::OnStart() {
    VSDialog::OnStart();
    Units squad;
    _unitManager->GetBarracksUnits(squad);
    _okToBattle = !squad.empty();
    SetTeam0Views(&squad);
    ShowSearchCost();
}

// Pending answers call back into this dialog, so their subscriptions end before the base is torn
// down.
void PVPDialog::OnDestroy() {
    _disposables.Dispose();
    VSDialog::OnDestroy();
}

// Each showing begins without an opponent. The close button is switched on again because
// OnBattleClicked switches it off while it waits.
void PVPDialog::Show() {
    VSDialog::Show();
    ClearSearchInfo();
    SetCloseEnabled(true);
}

// Moving the counter on makes a pending search stale: one sent as number 3 finds 4 when its answer
// arrives and is dropped.
void PVPDialog::Hide() {
    VSDialog::Hide();
    ++_index;
}

// Without game data or a price the view keeps what it shows.
void PVPDialog::ShowSearchCost() {
    const auto& data = _gameData->Data();
    const auto& cost = data ? data->pvpSearchCost() : nullptr;
    if (cost) _searchCostView->Set(cost->ResourceType(), static_cast<std::int32_t>(cost->amount()), false);
}

void PVPDialog::SetCloseEnabled(bool enabled) {
    if (auto* close = CloseButton()) close->SetInteractable(enabled);
}

// The idle state, used both for a fresh showing and as the base on which RunSearch builds its
// waiting state. Dropping _opponent goes with switching the battle button off: either one alone
// would leave the dialog half reset.
void PVPDialog::ClearSearchInfo() {
    SetTeam1Views(nullptr);
    _stakes.Hide();
    _searchOpponent->SetActive(true);
    _searchText->Object().SetActive(true);
    _searchText->SetTextByKey(std::string(LocalizationKeys::pvp_tips_1));
    _searchAnim->SetActive(false);
    _searchButton->SwitchSate(State::Default);
    SwitchBattleButton(false);
    _opponentPosition->SetActive(false);
    _opponent.reset();
}

// Nothing is taken from the stock until both the squad and the price have been checked. With a
// price of 50, a stock of 40 ends in a message and stays 40.
void PVPDialog::OnSearch() {
    if (!_okToBattle) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::need_squad_in_barracks);
        return;
    }
    const auto& data = _gameData->Data();
    const auto& cost = data ? data->pvpSearchCost() : nullptr;
    auto& stock = _resourceManager->Stock();
    // When no price is known, the search goes out without payment.
    if (cost) {
        if (!stock.HasEnoughResource(cost->ResourceType(), cost->amount())) {
            if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::not_enough_resource);
            return;
        }
        stock.ConsumeResource(cost->ResourceType(), cost->amount());
    }
    // The counter is raised before it is passed on, so this search carries the newest number and
    // earlier ones no longer match.
    RunSearch(++_index);
}

void PVPDialog::RunSearch(std::int32_t index) {
    // Has to come first: it brings back the tip, the resting animation and the default button,
    // which the next three lines change for the wait.
    ClearSearchInfo();
    _searchText->Object().SetActive(false);
    _searchAnim->SetActive(true);
    _searchButton->SwitchSate(State::Gray);
    _gameService->SearchPVP()
        .Subscribe([this, index](const std::shared_ptr<SearchPVP::response>& answer) {
            // A later search, or the dialog's closing, has made this answer stale: its price too.
            if (index == _index) OnSearchAnswer(answer);
        })
        .AddTo(_disposables);
}

void PVPDialog::OnSearchAnswer(const std::shared_ptr<SearchPVP::response>& answer) {
    // The next price is written to the game data because OnSearch charges from there; updating
    // only the view would show one price and take another. This happens even when no opponent was
    // found.
    if (answer && answer->nextCost()) {
        if (const auto& data = _gameData->Data()) data->set_pvpSearchCost(answer->nextCost());
        ShowSearchCost();
    }
    _info = answer ? answer->info() : nullptr;
    _searchButton->SwitchSate(State::Default);
    _searchAnim->SetActive(false);
    // An opponent counts only with result 0 and both records present. A failed request and a
    // missing answer end in the same "no player found" text.
    if (answer && answer->result() == 0 && _info && _info->opponent()) return ShowOpponent(*_info);
    _searchText->Object().SetActive(true);
    _searchText->SetTextByKey(std::string(LocalizationKeys::no_player_found));
}

void PVPDialog::ShowOpponent(const PVPBattleInfo& info) {
    // Kept as a member because OnBattleClicked needs its id later, and set first because the
    // squad's views are read from it below.
    _opponent = info.opponent();
    _stakes.Show(info, *_sprites);
    _searchOpponent->SetActive(false);
    _opponentPosition->SetActive(true);
    SetTeam1Views(&_opponent->fighters());
    SwitchBattleButton(true);
}

// Without an opponent on screen there is nothing to attack: the dialog is left as it is, closable.
void PVPDialog::OnBattleClicked() {
    if (!_opponent) return;
    // Closing, attacking and searching are all held back during the request, since this answer is
    // not checked against _index as a search's is.
    SetCloseEnabled(false);
    SwitchBattleButton(false);
    _searchButton->SwitchSate(State::Gray);
    _gameService->BattlePVP(_opponent->id())
        .Subscribe([this](const std::shared_ptr<BattlePVP::response>& answer) {
            SetCloseEnabled(true);
            // A missing answer is turned into an error code, so the test below stops at the result
            // and does not reach into a null answer.
            const auto result = answer ? answer->result() : static_cast<std::int64_t>(RpcResponse::Error);
            auto* toasts = _notification.Get();
            // Tested ahead of the general refusal, which would otherwise report this case as a
            // server error.
            if (result == static_cast<std::int64_t>(RpcResponse::PlayerIsOnline)) {
                if (toasts) toasts->MessageKey(LocalizationKeys::player_is_online);
                return;
            }
            // A set-up is what the battle plays: an acceptance without one is as good as a refusal.
            if (result != 0 || !answer->battleData()) {
                if (toasts) toasts->MessageKey(LocalizationKeys::server_error);
                return;
            }
            // Announced only once there is a set-up to play, and before the scene changes.
            _publisher->Publish(BattlePVPEvent{});
            auto option = std::make_shared<BattleViewOption>();
            option->SetMapButtonSceneName(Scenes::MAP_SCENE);
            GoToBattle(*answer->battleData(), std::make_shared<PVPOverHandler>(*_gameService, *_rewardManager), option,
                       *_sprites, *_battles, *_sceneLoader);
        })
        .AddTo(_disposables);
}

}  // namespace Vorn
