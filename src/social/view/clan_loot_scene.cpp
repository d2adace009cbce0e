/*
 * Takes a raid stage from the tap on its flag to the paid team. The controller waits for the
 * bootstrap, shows the flags of the open stages and turns a tap into a request whose answer fills
 * the stage dialog; a duration button then opens the fighter picker, and the chosen ids go to the
 * server with the stage and the duration. Stage, minutes and session number stay in the controller
 * between these steps, so each step relies on the one before it. The stage dialog sends no
 * requests itself and draws the status it is handed.
 */
#include "social/view/clan_loot_scene.h"

#include <algorithm>
#include <optional>

#include "app/dialog_manager.h"
#include "app/game_bootstrap.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/server_config_manager.h"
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
#include "engine/ui/label.h"
#include "protocol/i_game_service.h"
#include "records/clan_loot_data.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/unit_data.h"
#include "social/rules/clan_loot_data_loader.h"
#include "social/rules/clan_rules.h"
#include "social/view/clan_loot_dialog.h"

namespace Vorn {

namespace {

constexpr float RewardScale = 0.6f;

std::int64_t Code(RpcResponse response) { return static_cast<std::int64_t>(response); }

}  // namespace

// --- Flags and durations -------------------------------------------------------------------------------------------

void ClanLootFlag::OnPointerClick(const Engine::PointerEvent&) {
    // A flag has no handler until ShowLootFlags has opened it, and calling an empty std::function
    // would throw.
    if (onClick) onClick(LootIndex);
}

void ClanLootAssembleButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("AssembleMinutes", AssembleMinutes);
}

void ClanLootAssembleButton::OnCreate() {
    if (auto* button = GetComponent<Engine::Button>()) {
        // The handler is looked up at the tap and not here, because OnLootClick sets onClick long
        // after the button is created.
        button->OnClick().Add([this] {
            if (onClick) onClick(AssembleMinutes);
        });
    }
}

// --- The stage dialog ----------------------------------------------------------------------------------------------

void ClanLootInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_assemblePanel", _assemblePanel);
    fields.Link("_statusMessage", _statusMessage);
    fields.Link("_loading", _loading);
    fields.Link("_bossAvatar", _bossAvatar);
    fields.Link("_bossHealth", _bossHealth);
    fields.Link("_healthText", _healthText);
    fields.Link("_powerText", _powerText);
    fields.Link("_rewardContainer", _rewardContainer);
    fields.Link("_resourceTemplate", _resourceTemplate);
    // A layout may go without this label, so SetLootData tests the link before it writes the name.
    fields.OptionalLink("_bossName", _bossName);
}

Engine::GameObject& ClanLootInfoDialog::AssemblePanel() const { return *_assemblePanel; }

void ClanLootInfoDialog::Show() {
    // Puts a full bar and zeros in place of the last stage's figures, which would otherwise stand
    // there until the new answer is in.
    _bossAvatar->SetUnitData(nullptr);
    _bossHealth->SetFillAmount(1.0f);
    _healthText->SetText("0");
    _powerText->SetText("0");
    Dialog::Show();
}

// Hides both the panel and the message, so that SetLootData and SetPostAssemble only have to turn
// on what their status calls for.
void ClanLootInfoDialog::ShowLoading() {
    _loading->SetActive(true);
    _assemblePanel->SetActive(false);
    _statusMessage->Object().SetActive(false);
}

void ClanLootInfoDialog::ShowMessage(std::string_view key) {
    _statusMessage->Object().SetActive(true);
    _statusMessage->SetTextByKey(std::string(key));
}

// The boss and the status are handled apart: an ended raid may come without stage data and still
// gets its message. The durations appear for OK alone, and a status not listed below leaves panel
// and message hidden.
void ClanLootInfoDialog::SetLootData(std::int64_t status, const std::shared_ptr<ClanLootData>& lootData) {
    _loading->SetActive(false);
    if (lootData && lootData->boss()) {
        const UnitData& boss = *lootData->boss();
        const std::int32_t max = DwellerValues::GetHealth(boss);
        // A dead boss counts as 0 whatever its record says, and one without a current value counts
        // as unhurt. With a maximum of 2000 and 500 left, the bar below is filled to 0.25.
        const std::int64_t health = status == Code(RpcResponse::ClanLootBossDead) ? 0
                                    : boss.HasCurrentHp()                         ? boss.currentHp()
                                                                                  : max;
        _healthText->SetText(std::to_string(health));
        // A maximum of 0 gives an empty bar instead of a division by zero, and the clamp holds the
        // fill at 1 when the health is above the maximum.
        _bossHealth->SetFillAmount(max > 0 ? std::clamp(static_cast<float>(health) / max, 0.0f, 1.0f) : 0.0f);
        _bossAvatar->SetUnitData(lootData->boss());
        if (_bossName && !boss.name().empty()) _bossName->SetPlainText(boss.name());
        _powerText->SetText(std::to_string(DwellerValues::CalcFightingPower(boss)));
        InitReward(lootData->rewards());
    }
    if (status == Code(RpcResponse::OK)) {
        _assemblePanel->SetActive(true);
    } else if (status == Code(RpcResponse::ClanLootEnded)) {
        ShowMessage("clan_loot_end");
    } else if (status == Code(RpcResponse::ClanLootBossDead)) {
        ShowMessage("daemon_killed");
    } else if (status == Code(RpcResponse::ClanLootHasAssembled)) {
        ShowMessage("have_assembled");
    }
}

// The panel, which ShowLoading hid before the request went out, stays hidden whatever the result.
// A result outside the table only ends the loading state.
void ClanLootInfoDialog::SetPostAssemble(std::int64_t result) {
    _loading->SetActive(false);
    const std::pair<RpcResponse, const char*> messages[] = {{RpcResponse::OK, "assembled_succeed"},
                                                            {RpcResponse::ClanLootEnded, "clan_loot_end"},
                                                            {RpcResponse::ClanLootBossDead, "daemon_killed"},
                                                            {RpcResponse::ClanLootHasAssembled, "have_assembled"}};
    for (const auto& [code, key] : messages) {
        if (result == Code(code)) ShowMessage(key);
    }
}

// A stage's loot is resources; rewards of other kinds are not offered by any stage and are left out of the list.
void ClanLootInfoDialog::InitReward(const std::vector<std::shared_ptr<RewardData>>& rewards) {
    // Counts down because destroying a child shifts those after it. The test comes before the
    // decrement, so three children give 2, 1, 0 and the unsigned index is never used below zero.
    // The template may sit in this same container and is spared, as the copies are made from it.
    for (std::size_t i = _rewardContainer->ChildCount(); i-- > 0;) {
        Engine::GameObject& child = _rewardContainer->Child(i);
        if (&child != &_resourceTemplate->Object()) child.DestroyNow();
    }
    _resourceTemplate->Object().SetActive(false);
    for (const auto& reward : rewards) {
        if (!reward || reward->rewardType() != static_cast<std::int64_t>(RewardType::Resource)) continue;
        const auto& resource = reward->resourceReward();
        if (!resource) continue;
        // The scope lives to the end of this pass, so it is open while the tile is cloned and set;
        // without a scene container none is opened.
        std::optional<Engine::InjectionScope> scope;
        if (_scene) scope.emplace(*_scene.Get());
        Engine::GameObject& copy = _templates->Clone(_resourceTemplate->Object(), *_rewardContainer);
        copy.SetActive(true);
        // Scales from the template and not from the copy, so the factor is applied once: a
        // template at 1 gives tiles at 0.6 however often the list is rebuilt.
        copy.Transform().SetLocalScale(_resourceTemplate->Object().Transform().LocalScale() * RewardScale);
        if (auto* view = copy.GetComponent<ResourceView>()) {
            view->Set(static_cast<ResourceType>(resource->type()), static_cast<std::int32_t>(resource->amount()),
                      false);
        }
    }
}

// --- The raid's screen ---------------------------------------------------------------------------------------------

void ClanLootController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_backButton", _backButton);
    fields.Links("_allFlags", _allFlags);
}

void ClanLootController::OnStart() {
    _backButton->OnClick().Add([this] { _sceneLoader->LoadScene(Scenes::HOME_SCENE); });
    // No flag shows until the bootstrap is ready, and none at all while the raid is not enabled.
    for (const auto& flag : _allFlags) {
        if (flag) flag->Object().SetActive(false);
    }
    _bootstrap
        ->WhenReady([this] {
            // Taken once, when the game is ready; the picker is later filled from this list.
            _unitList = _unitManager->GetAllUnits();
            if (_loot->LootEnabled) ShowLootFlags(_loot->LootIndex);
        })
        .AddTo(_disposables);
}

ClanLootInfoDialog* ClanLootController::InfoDialog() { return _dialogManager->GetDialog<ClanLootInfoDialog>(); }

void ClanLootController::Toast(std::string_view key) {
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

// A flag's place in _allFlags is its stage: with {1, 3} the first and third flags show and the
// second is hidden. An empty entry keeps its place, so the stages after it do not shift.
void ClanLootController::ShowLootFlags(const std::vector<std::int64_t>& lootIndex) {
    for (std::size_t k = 1; k <= _allFlags.size(); ++k) {
        ClanLootFlag* flag = _allFlags[k - 1].Get();
        if (!flag) continue;
        const bool open =
            std::find(lootIndex.begin(), lootIndex.end(), static_cast<std::int64_t>(k)) != lootIndex.end();
        flag->Object().SetActive(open);
        if (!open) continue;
        flag->LootIndex = static_cast<int>(k);
        flag->onClick = [this](int index) { OnLootClick(index); };
    }
}

void ClanLootController::OnLootClick(int index) {
    // Asked again at the tap, since the raid may have closed while its flags were on screen.
    if (!_loot->LootEnabled) return Toast("clan_loot_end");
    auto* info = InfoDialog();
    if (!info) return;
    // The scene's dialogs are bound at its first frame, so the durations are wired when the dialog is first needed.
    for (auto* duration : info->Object().GetComponentsInChildren<ClanLootAssembleButton>(true)) {
        // Assignment replaces the handler set by an earlier tap, so wiring the buttons at every
        // tap does not make one press count twice.
        duration->onClick = [this](int minutes) { OnAssembleButtonClick(minutes); };
    }
    _lootIndex = index;
    // Raised before the request, which carries the number and is checked against it.
    const int session = ++_dialogSession;
    info->ShowLoading();
    _dialogManager->ShowDialog(info);
    _gameService->GetClanLootData(index, session)
        .Subscribe([this, session](const std::shared_ptr<GetClanLootData::response>& answer) {
            // Two quick taps on stage 2 give sessions 1 and 2 with the same index; only the
            // session tells the first answer from the second.
            if (!answer || answer->index() != _lootIndex || session != _dialogSession) return;
            if (auto* shown = InfoDialog()) shown->SetLootData(answer->status(), answer->data());
        })
        .AddTo(_disposables);
}

void ClanLootController::OnAssembleButtonClick(int minutes) {
    // Kept for OnFighterSelected, which runs only after the player has chosen in the picker.
    _assembleMinutes = minutes;
    auto* picker = _dialogManager->GetDialog<ClanLootFighterSelectDialog>();
    if (!picker) return;
    _dialogManager->ShowDialog(picker);
    picker->Init(_unitList, _configManager->ClanLootMaxUnitPerPlayer(),
                 [this](const std::vector<std::int64_t>& units) { OnFighterSelected(units); });
}

void ClanLootController::OnFighterSelected(const std::vector<std::int64_t>& units) {
    if (units.empty()) return;
    // The lambda below captures this type and cost, so what is consumed later is exactly what was
    // checked against the stock here.
    const auto [type, cost] = ClanRules::PriceOf(_configManager->ClanLootCostPerUnit().get(), units.size());
    // Checked before the picker closes, so a player who cannot pay still has the choice open and
    // may send fewer.
    if (!_resourceManager->Stock().HasEnoughResource(type, cost)) return Toast("not_enough_resource");
    if (auto* picker = _dialogManager->GetDialog<ClanLootFighterSelectDialog>()) picker->Close();
    if (auto* info = InfoDialog()) info->ShowLoading();
    // Read and not raised: the team belongs to the stage on screen, and only another flag tap
    // makes its answer late.
    const int session = _dialogSession;
    // The durations are in minutes and the call is given sixty times that: 30 goes out as 1800.
    _gameService->ClanLootAssemble(_lootIndex, units, _assembleMinutes * 60, session)
        .Subscribe([this, session, type, cost](const std::shared_ptr<ClanLootAssemble::response>& answer) {
            if (!answer) return;
            // The server has taken the dwellers and their price even when another stage is on screen by now.
            if (answer->result() == Code(RpcResponse::OK)) _resourceManager->Stock().ConsumeResource(type, cost);
            if (session != _dialogSession) return;
            if (auto* info = InfoDialog()) info->SetPostAssemble(answer->result());
        })
        .AddTo(_disposables);
}

}  // namespace Vorn
