#pragma once
/// The start-up step that learns whether clan loot is open, until when and which stages it offers, and that closes
/// it locally once the server's clock reaches the end, also while the game runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"

namespace Vorn {

class GameTime;
class IGameService;

class ClanLootDataLoader final : public IGameLoader, public Engine::IDisposable {
public:
    /// Answers true once the state is in; without an answer the chain waits, as for every step.
    Engine::Observable<bool> Load() override;
    /// Closes loot once the second reaches the end time, and stops watching.
    void CheckEndTime(std::int64_t t);
    void Reset() override;
    void Dispose() override {
        lifetime.reset();
        endTimeWatch.Dispose();
    }

    bool LootEnabled = false;
    std::int64_t LootEndTime = 0;
    /// The open stages, as flag positions counted from 1.
    std::vector<std::int64_t> LootIndex;

private:
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameTime> _gameTime;
    Engine::CompositeDisposable endTimeWatch;
    /// Renewed by each reset and dropped at disposal, so that a watch posted for an earlier login, or for a loader
    /// that has gone, never starts.
    std::shared_ptr<int> lifetime = std::make_shared<int>();
};

}  // namespace Vorn
