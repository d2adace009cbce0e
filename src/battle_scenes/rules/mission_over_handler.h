#pragma once
/// The end reporter of a mission battle and the battle scene's preparer that starts it with the server. The server
/// fixes a mission's rewards when it accepts the start; a win tells the server and, once it has counted the win,
/// records the level and applies exactly those rewards. A win that the server refuses, or whose report fails, counts
/// for nothing here either. A lost mission reports nothing: the server infers it.

#include <cstdint>
#include <memory>

#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "engine/reactive/disposable.h"

namespace Vorn {

class GameDataLoader;
class IGameService;
class IRewardHandler;
class MissionDataManager;
class Publisher;

/// The services are the app's own and must outlive the battle record that holds the reporter.
struct MissionServices {
    IGameService* gameService = nullptr;
    MissionDataManager* missionManager = nullptr;
    IRewardHandler* rewardManager = nullptr;
    GameDataLoader* gameData = nullptr;
    Publisher* publisher = nullptr;
};

class MissionOverHandler final : public BattleOverHandler {
public:
    MissionOverHandler(std::int32_t level, MissionServices services) : _missionLevel(level), _services(services) {}

    /// The rewards that the server fixed when it accepted the start; none before.
    void SetRewardData(BattleRewards rewards) { _rewards = std::move(rewards); }
    const BattleRewards& Rewards() const { return _rewards; }
    std::int32_t Level() const { return _missionLevel; }

protected:
    void Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo, ReportFailed failed) override;

private:
    static void CountWin(std::int32_t level, const MissionServices& services, const BattleRewards& rewards);

    std::int32_t _missionLevel;
    MissionServices _services;
    BattleRewards _rewards;
};

/// Asks the server to start the mission while the screen is covered: the battle scene loads once it accepts, with
/// the rewards handed to the reporter; a refusal leaves the player on the mission map, silently, with the costs
/// charged until the next load corrects the stock.
class MissionBattleSceneLoader final : public BattleSceneLoaderHelper {
public:
    MissionBattleSceneLoader(std::shared_ptr<BattleViewOption> option, std::shared_ptr<MissionOverHandler> overHandler,
                             IGameService& gameService, std::int32_t missionLevel);

private:
    std::shared_ptr<Engine::CompositeDisposable> _request = std::make_shared<Engine::CompositeDisposable>();
};

}  // namespace Vorn
