/*
 * Switches the screen between the player's own castle and a visited one. A visit starts as a scene
 * load that is handed this manager; `LoadVisit` fetches the state, and both directions end in
 * `ResetCastleViewData`. That step shows the state, fills the player info and requests the clan
 * name, which arrives later and is matched by showing number.
 */
#include "castle/rules/game_manager.h"

#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "castle/rules/visit_home_scene_loader.h"
#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/clan_data.h"
#include "records/player.h"

namespace Vorn {

void GameManager::Visit(const std::string& userId) {
    if (!_sceneLoader) {
        Engine::Log::Warning("There is no scene to show the castle of {} in", userId);
        return;
    }
    _sceneLoader->LoadScene(Scenes::HOME_SCENE, std::make_shared<VisitHomeSceneLoader>(userId, *this));
}

Engine::Observable<bool> GameManager::LoadVisit(const std::string& userId) {
    return _gameService->GetUserData(userId).Select([this](const std::shared_ptr<GetUserData::response>& answer) {
        auto visited = answer ? VisitedData(*answer) : nullptr;
        if (!visited) return false;
        // The switch happens inside the projection, so the visited castle is already on view when
        // `true` is emitted.
        OnVisitUserDataLoaded(std::move(visited));
        return true;
    });
}

void GameManager::OnVisitUserDataLoaded(std::shared_ptr<GameData> data) {
    // The mode changes before the player info is filled, so whatever reacts to the new values
    // already reads the right mode.
    view.ViewMode = CastleViewMode::Visit;
    ResetCastleViewData(std::move(data));
}

void GameManager::BackToNormal() {
    view.ViewMode = CastleViewMode::Normal;
    ResetCastleViewData(nullptr);
}

void GameManager::ResetCastleViewData(std::shared_ptr<GameData> data) {
    if (!data) data = _gameDataLoader->Data();
    // This runs before the null check, so clan answers still pending go stale even when there is
    // no state to show.
    const std::uint64_t showing = view.Show(data);
    if (!data) return;
    auto& info = *_gameInfo;
    info.UserName.SetValue(data->player() ? data->player()->name() : std::string());
    info.Trophies.SetValue(data->trophies());
    ShowClanName(*data, showing);
}

void GameManager::ShowClanName(const GameData& data, std::uint64_t showing) {
    auto& info = *_gameInfo;
    if (!data.IsInClan()) {
        // Clears the name left by the castle shown before.
        info.ClanName.SetValue(std::string());
        return;
    }
    _gameService->GetClan(data.clanId())
        .Subscribe([this, showing](const std::shared_ptr<GetClan::response>& answer) {
            // Only the castle on screen may name the clan; an answer for an earlier one would overwrite it.
            if (!view.IsShowing(showing) || !answer || static_cast<std::int32_t>(answer->result()) != 0) return;
            _gameInfo->ClanName.SetValue(answer->clanData() ? answer->clanData()->name() : std::string());
        })
        .AddTo(*_disposables);
}

void GameManager::Reset() {
    view.ViewMode = CastleViewMode::Normal;
    _disposables->Dispose();
    // `ShowClanName` adds its requests to the current container, so a fresh one must replace the
    // disposed one.
    _disposables = std::make_shared<Engine::CompositeDisposable>();
}

}  // namespace Vorn
