#pragma once
/// The end reporter of a fight against another player's squad: it tells the server which side won, and applies and
/// hands on exactly what the server grants for it (loot, trophies, cards, items). The server fought the battle
/// itself, so it grants what the real result brings. A refused report fails the end: the end dialog then shows no
/// rewards and lets the player go on.

#include <cstdint>
#include <string_view>

#include "battle_scenes/rules/battle_data_provider.h"
#include "engine/reactive/disposable.h"

namespace Vorn {

class IGameService;
class IRewardHandler;

class PVPOverHandler : public BattleOverHandler {
public:
    /// The services are the app's own and must outlive the battle record that holds the reporter.
    PVPOverHandler(IGameService& gameService, IRewardHandler& rewardManager)
        : PVPOverHandler(gameService, rewardManager, "PVPOverHandler") {}
    ~PVPOverHandler() override { _disposables.Dispose(); }

    /// What the report says: 1 when side 0 (the player) won, 0 when side 1 did, -1 without a winner.
    static std::int32_t WinOf(BattleConstants::Team winTeam);

protected:
    /// `name` heads the log line of a refused report.
    PVPOverHandler(IGameService& gameService, IRewardHandler& rewardManager, std::string_view name)
        : _gameService(&gameService), _rewardManager(&rewardManager), _name(name) {}

    void Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo, ReportFailed failed) override;

private:
    IGameService* _gameService;
    IRewardHandler* _rewardManager;
    std::string_view _name;
    Engine::CompositeDisposable _disposables;
};

/// The end reporter of a revenge: the server settles a revenge as any fight between players, so it is reported alike;
/// only its log line is its own.
class RevengeOverHandler final : public PVPOverHandler {
public:
    RevengeOverHandler(IGameService& gameService, IRewardHandler& rewardManager)
        : PVPOverHandler(gameService, rewardManager, "RevengeOverHandler") {}
};

}  // namespace Vorn
