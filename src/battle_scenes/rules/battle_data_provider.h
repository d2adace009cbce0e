#pragma once
/// The hand-over of a battle to the battle scene. Whoever starts a battle (a mission, a fight against a player, a
/// revenge, a replay) builds a `BattleData`, stores it in the game's `BattleDataProvider` (a service of the project)
/// as `Data` and loads the battle scene, which plays whatever record it finds there. The record is shared and never
/// copied: playing it again gives the same battle, since a battle changes neither its fighters nor its random list.
/// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_constants.h"
#include "battle/fighter_stat.h"
#include "engine/reactive/observable.h"

namespace Vorn {

class RewardData;
class UnitData;

using RewardList = std::vector<std::shared_ptr<RewardData>>;
/// The rewards that the end dialog shows; none when there is nothing to show.
using BattleRewards = std::optional<RewardList>;

/// Reports a finished battle as its launch requires (to the server, or not at all) and hands back the rewards to
/// show. Each launch has its own.
class BattleOverHandler {
public:
    using SetBattleOverInfo = std::function<void(BattleRewards)>;
    /// Says why the result could not be reported: the server refused it, or the call failed.
    using ReportFailed = std::function<void(const std::string& why)>;

    virtual ~BattleOverHandler() = default;

    /// A cold stream of the one reward list: nothing is reported before a subscriber comes, and a subscriber that
    /// lets go before the answer receives nothing, also when the answer comes later. A report that failed ends the
    /// stream with an error instead, so that the player is not left waiting for an answer that never comes.
    Engine::Observable<BattleRewards> BattleOver(BattleConstants::Team winTeam);

protected:
    /// Reports the result, then calls `setBattleOverInfo` once (at once or on a server's answer), or `failed` once
    /// when the report failed.
    virtual void Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo, ReportFailed failed) = 0;
};

/// A replayed battle reports nothing and grants nothing, whoever wins.
class ReplayOverHandler final : public BattleOverHandler {
protected:
    void Over(BattleConstants::Team winTeam, SetBattleOverInfo setBattleOverInfo, ReportFailed failed) override;
};

struct BattleData {
    /// The dwellers of side 0 (the player's, on the left) and side 1; the view finds the fighters' bodies here.
    std::vector<std::shared_ptr<UnitData>> team0Data;
    std::vector<std::shared_ptr<UnitData>> team1Data;
    /// One combat record per dweller above, in the same order.
    std::vector<FighterStat> team0Fighters;
    std::vector<FighterStat> team1Fighters;
    std::vector<std::int64_t> randomNumbers;
    std::int64_t randomMax = 0;
    /// May be null: the end dialog then shows no rewards. The end dialog's replay puts a `ReplayOverHandler` here.
    std::shared_ptr<BattleOverHandler> overHandler;
};

class BattleDataProvider {
public:
    /// The record that the next battle scene plays. Empty until the first launch, replaced by every launch and
    /// never cleared, so that the end dialog can play the last battle again.
    std::shared_ptr<BattleData> Data;

    /// A new record with the fighters made from the dwellers; it is not stored.
    static std::shared_ptr<BattleData> Create(std::vector<std::shared_ptr<UnitData>> team0Data,
                                              std::vector<std::shared_ptr<UnitData>> team1Data,
                                              std::vector<std::int64_t> randomNumbers, std::int64_t randomMax,
                                              std::shared_ptr<BattleOverHandler> overHandler);
    /// One fighter per dweller, in list order, for that side.
    static std::vector<FighterStat> CreateFighterData(const std::vector<std::shared_ptr<UnitData>>& unitList,
                                                      BattleConstants::Team team);
};

}  // namespace Vorn
