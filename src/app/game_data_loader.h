#pragma once
/// The start-up step that fetches the player's whole game state and makes it the app's live model: every service
/// that reaches it through Data works on this very record until the next full reload. On the same answer it sets
/// the server clock and fills the player info.

#include <memory>

#include "app/game_loader.h"

namespace Vorn {

class GameData;
class GameInfo;
class GameTime;
class IGameService;

class GameDataLoader final : public IGameLoader {
public:
    /// Each load sets the clock and the player's values.
    GameDataLoader(IGameService& gameService, GameTime& gameTime, GameInfo& player)
        : gameService(gameService), gameTime(gameTime), player(player) {}

    /// Answers true once the record is in place; an answer without game data or without its player fails.
    Engine::Observable<bool> Load() override;
    /// Keeps the old record until the next load replaces it.
    void Reset() override {}

    const std::shared_ptr<GameData>& Data() const { return data; }

private:
    IGameService& gameService;
    GameTime& gameTime;
    GameInfo& player;
    std::shared_ptr<GameData> data;
};

}  // namespace Vorn
