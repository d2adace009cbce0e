/*
 * Runs the strike back at an earlier attacker in two server round trips: the first fetches the
 * attacker's squad and the stakes, the second sets up the battle and hands it to the battle scene.
 * ShowRevengeBattle clears the old state, sends the first request and shows the dialog;
 * SetPVPRevenge takes the answer and, if it is good, fills in the opponent and turns the battle
 * button on. A tap then reaches OnBattleClicked through the base dialog's GoBattleCallback.
 * Without both _pvpRecord and _opponent no revenge is sent.
 */
#include "battle_scenes/view/revenge_dialog.h"

#include "app/events.h"
#include "app/localization_keys.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/pvp_over_handler.h"
#include "castle/view/resource_brief.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "goals/rules/reward_handler.h"
#include "protocol/i_game_service.h"
#include "records/enums.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"
#include "records/pvp_record.h"

namespace Vorn {

void RevengeDialog::Bind(Engine::Fields& fields) {
    VSDialog::Bind(fields);
    fields.Link("_team1", _team1);
    fields.Link("_loading", _loading);
    fields.Link("_RevengeOnce", _RevengeOnce);
    // The stakes are a plain member, so they link their widgets from the dialog's own fields.
    _stakes.Bind(fields);
}

void RevengeDialog::OnCreate() {
    VSDialog::OnCreate();
    // The base dialog reads the callback at the moment of the tap, so setting it after the base
    // OnCreate is enough.
    GoBattleCallback = [this] { OnBattleClicked(); };
    // A getter is handed over and not a pointer, since _info changes while the dialog lives and is
    // null after Init.
    _stakes.OnSlotClicked([this] { return _info.get(); });
}

void RevengeDialog::OnDestroy() {
    // The subscriptions capture this, so they end before the base dialog is torn down.
    _disposables.Dispose();
    VSDialog::OnDestroy();
}

void RevengeDialog::ShowRevengeBattle(std::shared_ptr<PVPRecord> record) {
    if (!record) return;
    _pvpRecord = std::move(record);
    Init();
    const auto id = _pvpRecord->id();
    _gameService->GetPVPRevengeInfo(id)
        .Subscribe([this, id](const std::shared_ptr<GetPVPRevengeInfo::response>& answer) {
            const auto code = answer ? answer->result() : static_cast<std::int64_t>(RpcResponse::Error);
            SetPVPRevenge(code, id, answer ? answer->info() : nullptr);
        })
        .AddTo(_disposables);
    Show();
}

void RevengeDialog::Show() {
    VSDialog::Show();
    Units squad;
    _unitManager->GetBarracksUnits(squad);
    _okToBattle = !squad.empty();
    SetTeam0Views(&squad);
}

// Nothing of the defence shown before stays: neither its attacker nor the stakes, so that the battle button cannot
// strike at the wrong player while the new answer is due.
void RevengeDialog::Init() {
    _info.reset();
    _opponent.reset();
    _attacking = false;
    _team1->SetActive(false);
    _loading->SetActive(true);
    _stakes.Hide();
    _stakes._pvpRewardMessage->Object().SetActive(false);
    _RevengeOnce->SetActive(false);
    SwitchBattleButton(false);
    // No list hides every opponent tile and shows the power as "?".
    SetTeam1Views(nullptr);
}

// The id tells which defence the answer belongs to. With defence A opened and then B, A's late
// answer fails the test and returns before the loading marker is touched, so the wait for B stays
// visible.
void RevengeDialog::SetPVPRevenge(std::int64_t code, const Wire::Bytes& id, std::shared_ptr<PVPBattleInfo> info) {
    if (!_pvpRecord || _pvpRecord->id() != id) return;
    // Whatever the answer, it has come: the marker of the wait goes.
    _loading->SetActive(false);
    if (code == static_cast<std::int64_t>(RpcResponse::PlayerHasRevenged)) {
        _RevengeOnce->SetActive(true);
        SwitchBattleButton(false);
        return;
    }
    _info = std::move(info);
    // An answer without an opponent counts as a failure too, and the button stays off as Init left
    // it.
    if (code != 0 || !_info || !_info->opponent()) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::no_player_found);
        return;
    }
    ShowAttacker(*_info);
}

void RevengeDialog::ShowAttacker(const PVPBattleInfo& info) {
    SwitchBattleButton(true);
    _opponent = info.opponent();
    _stakes.Show(info, *_sprites);
    _team1->SetActive(true);
    SetTeam1Views(&_opponent->fighters());
}

// One revenge a tap at most: the button takes no tap while the server answers, and the fight counts for the quests
// only once the server has set it up.
void RevengeDialog::OnBattleClicked() {
    // The battle button can be on with empty barracks, so the squad is checked here, at the tap.
    if (!_okToBattle) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::need_squad_in_barracks);
        return;
    }
    if (!_opponent || !_pvpRecord || _attacking) return;
    _attacking = true;
    SwitchBattleButton(false);
    _gameService->RevengePVP(_pvpRecord->id())
        .Subscribe([this](const std::shared_ptr<RevengePVP::response>& answer) {
            _attacking = false;
            const auto result = answer ? answer->result() : static_cast<std::int64_t>(RpcResponse::Error);
            if (result != 0 || !answer->battleData()) {
                const bool online = result == static_cast<std::int64_t>(RpcResponse::PlayerIsOnline);
                if (auto* toasts = _notification.Get()) {
                    toasts->MessageKey(online ? LocalizationKeys::player_is_online : LocalizationKeys::server_error);
                }
                return;
            }
            _publisher->Publish(BattlePVPEvent{});
            // The revenge ends at home: its end dialog offers no way to the world map.
            auto option = std::make_shared<BattleViewOption>();
            option->SetShowMapButton(false);
            GoToBattle(*answer->battleData(), std::make_shared<RevengeOverHandler>(*_gameService, *_rewardManager),
                       option, *_sprites, *_battles, *_sceneLoader);
        })
        .AddTo(_disposables);
}

}  // namespace Vorn
