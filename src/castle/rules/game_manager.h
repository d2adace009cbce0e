#pragma once
/// Knows which castle is on screen, loads another player's castle for a visit, and fills the player-info record with
/// the shown castle's owner, trophies and clan name. A visited castle is read-only: the room rules, production and
/// every action keep working on the own game state.

#include <cstdint>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "castle/rules/castle_view.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace Vorn {

class GameDataLoader;
class GameInfo;
class IGameService;
class SceneLoader;

class GameManager final : public IGameReset {
public:
    CastleViewMode ViewMode() const { return view.ViewMode; }
    void SetViewMode(CastleViewMode mode) { view.ViewMode = mode; }
    bool IsNormal() const { return view.IsNormal(); }
    bool IsVisit() const { return view.IsVisit(); }
    const CastleView& View() const { return view; }

    /// Opens the home scene on the player's castle, once the server has sent it; on a refusal the scene on screen
    /// stays.
    void Visit(const std::string& userId);
    /// Asks the server for the player's castle. On a good answer the visit begins and the stream says true; a
    /// refusal, or an answer without a castle, says false and changes nothing.
    Engine::Observable<bool> LoadVisit(const std::string& userId);
    /// Visit mode, showing the given state.
    void OnVisitUserDataLoaded(std::shared_ptr<GameData> data);
    /// Normal mode, showing the own state.
    void BackToNormal();
    /// Shows a state, the own one when null, and puts its owner into the player-info record. A clan name that
    /// arrives after another castle has been shown is dropped.
    void ResetCastleViewData(std::shared_ptr<GameData> data);

    /// Normal mode; pending clan requests are dropped.
    void Reset() override;

private:
    void ShowClanName(const GameData& data, std::uint64_t showing);

    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::InjectOptional<SceneLoader> _sceneLoader;
    CastleView view;
    std::shared_ptr<Engine::CompositeDisposable> _disposables = std::make_shared<Engine::CompositeDisposable>();
};

}  // namespace Vorn
