/*
 * Keeps the player's clan record in step with the server. Each request changes local state only
 * from an accepted answer, and the clan id in the game state, the record and the shown clan name
 * are updated before the matching event is published. RefreshClanData reads the id from the game
 * state, so that id must be right before a reload. Pending answers live in _disposables, which
 * Reset empties.
 */
#include "social/rules/clan_manager.h"

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/publisher.h"
#include "protocol/i_game_service.h"
#include "records/clan_data.h"
#include "records/clan_member.h"
#include "records/clan_resource_request.h"
#include "records/game_data.h"

namespace Vorn {

void ClanManager::Initialize(Engine::CompositeDisposable& disposables) {
    // This subscription goes into the caller's disposables, not into _disposables, so Reset does
    // not end it and Init runs again after the next start-up.
    _gameBootstrap->WhenReady([this] { Init(); }).AddTo(disposables);
}

void ClanManager::Init() {
    // Reset keeps clanData, so after a reload the previous record's name shows until the new
    // answer arrives.
    _gameInfo->ClanName.SetValue(clanData ? clanData->name() : std::string());
    RefreshClanData(nullptr);
}

void ClanManager::RefreshClanData(const Wire::Bytes* clanId) {
    if (!clanId) {
        const auto& data = _gameDataLoader->Data();
        if (!data || !data->IsInClan()) return SetClanData(nullptr);
        clanId = &data->clanId();
    }
    _gameService->GetClan(*clanId)
        .Subscribe([this](const std::shared_ptr<GetClan::response>& answer) {
            // An accepted answer without a clan record sets ClanData to null and empties the shown
            // name.
            if (answer && IsOk(answer->result())) SetClanData(answer->clanData());
        })
        .AddTo(_disposables);
}

void ClanManager::CreateClan(std::string name, std::string desc, std::int64_t typeDropDown,
                             std::int64_t requiredTrophies) {
    if (!_canClickCreateButton) return;
    // The guard closes before the call is made; closing it afterwards would lock the button if the
    // answer came at once.
    _canClickCreateButton = false;
    _gameService->CreateClan(std::move(name), std::move(desc), typeDropDown, requiredTrophies)
        .Subscribe([this](const std::shared_ptr<CreateClan::response>& answer) {
            // The guard opens before the result is checked, so that a refused request can be tried
            // again.
            _canClickCreateButton = true;
            if (!answer || !IsOk(answer->result()) || !answer->clanData()) return;
            SetGameClanId(&answer->clanData()->_id());
            SetClanData(answer->clanData());
            // GetPlayerClanId is non-null here only because SetClanData has just stored a checked
            // record; publishing earlier would dereference null for a player without a clan.
            _publisher->Publish(ClanCreateEvent{*GetPlayerClanId()});
        })
        .AddTo(_disposables);
}

void ClanManager::JoinClan(Wire::Bytes id) {
    if (!_canClickJoinButton) return;
    _canClickJoinButton = false;
    _gameService->JoinClan(std::move(id))
        .Subscribe([this](const std::shared_ptr<JoinClan::response>& answer) {
            _canClickJoinButton = true;
            if (!answer || !IsOk(answer->result()) || !answer->clanData()) return;
            // The id is written before the record and the event, so that a listener which
            // refreshes the clan asks for the new one.
            SetGameClanId(&answer->clanData()->_id());
            SetClanData(answer->clanData());
            _publisher->Publish(ClanJoinEvent{});
        })
        .AddTo(_disposables);
}

void ClanManager::LeaveClan() {
    if (!_canClickLeaveButton) return;
    _canClickLeaveButton = false;
    _gameService->LeaveClan()
        .Subscribe([this](const std::shared_ptr<LeaveClan::response>& answer) {
            _canClickLeaveButton = true;
            if (!answer || !IsOk(answer->result())) return;
            // Both the id and the record are gone before the event, so listeners already see a
            // player without a clan.
            ForgetClan();
            _publisher->Publish(ClanLeaveEvent{});
        })
        .AddTo(_disposables);
}

void ClanManager::ForgetClan() {
    SetGameClanId(nullptr);
    SetClanData(nullptr);
}

const Wire::Bytes* ClanManager::GetPlayerClanId() const { return clanData ? &clanData->_id() : nullptr; }

ClanRole ClanManager::GetMyClanRole() const {
    // Soldier is the fallback because ClanRules::ActionsFor offers that rank no action on other
    // members.
    if (!clanData) return ClanRole::Soldier;
    const std::string& me = _gameInfo->UserId.Value();
    for (const auto& member : clanData->members()) {
        if (member && member->id() == me) return static_cast<ClanRole>(member->role());
    }
    return ClanRole::Soldier;
}

std::shared_ptr<ClanResourceRequest> ClanManager::GetMyRequestResourceInfo() const {
    if (!clanData || !clanData->HasRequests()) return nullptr;
    const std::string& me = _gameInfo->UserId.Value();
    for (const auto& request : clanData->requests()) {
        if (request && request->userId() == me) return request;
    }
    return nullptr;
}

void ClanManager::Reset() {
    // The callbacks that would reopen the guards are dropped here, so the next line has to reopen
    // them.
    _disposables.Clear();
    _canClickJoinButton = _canClickLeaveButton = _canClickCreateButton = true;
}

void ClanManager::SetClanData(std::shared_ptr<Vorn::ClanData> data) {
    // The name follows the record, not its fields: a rename in place is the edit screen's to show.
    const bool replaced = data != clanData;
    // The comparison above must come before this move, which leaves data null.
    clanData = std::move(data);
    if (replaced) _gameInfo->ClanName.SetValue(clanData ? clanData->name() : std::string());
}

void ClanManager::SetGameClanId(const Wire::Bytes* id) {
    const auto& data = _gameDataLoader->Data();
    // Before the game data is loaded there is nowhere to keep the id, so the call does nothing.
    if (!data) return;
    if (id) {
        data->set_clanId(*id);
    } else {
        data->clear_clanId();
    }
}

}  // namespace Vorn
