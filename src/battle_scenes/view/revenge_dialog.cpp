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
#include "battle_scenes/view/pvp_dialog.h"
#include "castle/view/resource_brief.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "goals/rules/reward_handler.h"
#include "protocol/i_game_service.h"
#include "records/battle_setup_record.h"
#include "records/enums.h"
#include "records/game_resource.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"
#include "records/pvp_record.h"

namespace Vorn {

void RevengeDialog::Bind(Engine::Fields& fields) {
    VSDialog::Bind(fields);
    fields.Link("_team1", _team1);
    fields.Link("_loading", _loading);
    fields.Link("_RevengeOnce", _RevengeOnce);
    fields.Link("_availableLootParent", _availableLootParent);
    fields.Links("_lootResourceMessage", _lootResourceMessage);
    fields.Link("_trophiesNum", _trophiesNum);
    fields.Link("_winTrophiesNum", _winTrophiesNum);
    fields.Link("_defeatTrophiesNum", _defeatTrophiesNum);
    fields.Link("_pvpRewardMessage", _pvpRewardMessage);
}

void RevengeDialog::OnCreate() {
    VSDialog::OnCreate();
    GoBattleCallback = [this] { OnBattleClicked(); };
    for (const auto& slot : _lootResourceMessage) {
        slot->_button->OnClick().Add([this, slot = slot.Get()] {
            if (_info) _pvpRewardMessage->Show(slot->Object().Transform().Position(), _info->loot(), *slot);
        });
    }
}

void RevengeDialog::OnDestroy() {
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
    _availableLootParent->SetActive(false);
    _RevengeOnce->SetActive(false);
    _trophiesNum->SetActive(false);
    _pvpRewardMessage->Object().SetActive(false);
    SwitchBattleButton(false);
    SetTeam1Views(nullptr);
}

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
    if (code != 0 || !_info || !_info->opponent()) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::no_player_found);
        return;
    }
    ShowAttacker(*_info);
}

void RevengeDialog::ShowAttacker(const PVPBattleInfo& info) {
    SwitchBattleButton(true);
    _opponent = info.opponent();
    _availableLootParent->SetActive(!info.loot().empty());
    _trophiesNum->SetActive(true);
    _winTrophiesNum->SetPlainText("+" + std::to_string(info.trophies_win()));
    _defeatTrophiesNum->SetPlainText("-" + std::to_string(info.trophies_lose()));
    ShowLootSlots(_lootResourceMessage, info.loot(), *_sprites);
    _team1->SetActive(true);
    SetTeam1Views(&_opponent->fighters());
}

// One revenge a tap at most: the button takes no tap while the server answers, and the fight counts for the quests
// only once the server has set it up.
void RevengeDialog::OnBattleClicked() {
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
            GoToBattle(*answer->battleData());
        })
        .AddTo(_disposables);
}

// The revenge ends at home: its end dialog offers no way to the world map.
void RevengeDialog::GoToBattle(const BattleSetupRecord& setup) {
    auto reporter = std::make_shared<RevengeOverHandler>(*_gameService, *_rewardManager);
    BattleDataProvider::Data =
        BattleDataProvider::Create(setup.team0(), setup.team1(), setup.randomNumbers(), setup.randomMax(), reporter);
    auto option = std::make_shared<BattleViewOption>();
    option->SetBackground(_sprites->BattleBackground.pvpBackground).SetShowMapButton(false);
    _sceneLoader->LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(option));
}

void RevengeDialog::SwitchBattleButton(bool on) {
    const auto state = on ? ButtonSwitch::ButtonState::Default : ButtonSwitch::ButtonState::Gray;
    if (auto* button = dynamic_cast<ButtonSwitch*>(&BattleButton())) return button->SwitchSate(state);
    BattleButton().SetInteractable(on);
}

}  // namespace Vorn
