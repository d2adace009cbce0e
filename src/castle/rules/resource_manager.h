#pragma once
/// The player's resource stock as an app-lifetime service: loaded with the game state, its capacities following
/// the storage rooms whenever an upgrade completes, and the one diamond price of the game.

#include <cstdint>
#include <memory>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "castle/rules/configured_castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "engine/inject/inject.h"

namespace Vorn {

class GameDataLoader;
class Publisher;

class ResourceManager final : public InitializableDisposableObject, public IGameReset {
public:
    ResourceStock& Stock() { return stock; }
    const ResourceStock& Stock() const { return stock; }
    const CastleRules& Rules() const { return rules; }

    /// The start-up pass, once the game state and the rules are in: capacities over the loaded rooms, then the
    /// loaded stock.
    void OnGameReady();
    /// The diamond price of costs and time at the own throne room's level.
    std::int32_t CalcDiamondEquivalent(const Costs* costs, std::int64_t seconds) const;
    /// Capacities over the own rooms.
    void RefreshAllResourceCapacity();

    void Reset() override { stock.Reset(); }

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<Publisher> _publisher;
    ConfiguredCastleRules rules;
    ResourceStock stock;
};

}  // namespace Vorn
