#pragma once
/// The strike back at a player who attacked the castle, opened from a defence in the fight history: it asks the
/// server for the attacker's squad as it stands now, the loot at stake and the trophies, and its battle button asks
/// for the revenge's set-up and plays it in the battle scene. A defence can be revenged once; the server says so when
/// it has been. Opening it for another defence drops the answer still due for the earlier one.

#include <memory>

#include "battle_scenes/view/pvp_dialog.h"
#include "engine/reactive/disposable.h"
#include "wire/stream.h"

namespace Vorn {

class BattleDataProvider;
class IGameService;
class IRewardHandler;
class NotificationCenter;
class PVPBattleInfo;
class PVPOpponent;
class PVPRecord;
class Publisher;
class SceneLoader;
class UnitManager;

class RevengeDialog : public VSDialog {
public:
    void Bind(Engine::Fields& fields) override;

    /// Opens the dialog for a defence of the castle and asks for its attacker.
    void ShowRevengeBattle(std::shared_ptr<PVPRecord> record);
    /// Shows the dialog with the player's squad.
    void Show() override;
    void OnBattleClicked();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Init();
    void SetPVPRevenge(std::int64_t code, const Wire::Bytes& id, std::shared_ptr<PVPBattleInfo> info);
    void ShowAttacker(const PVPBattleInfo& info);

    Engine::Ref<Engine::GameObject> _team1;
    Engine::Ref<Engine::GameObject> _loading;
    Engine::Ref<Engine::GameObject> _RevengeOnce;
    PVPStakes _stakes;

    Engine::Inject<IGameService> _gameService;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<IRewardHandler> _rewardManager;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<SpriteSettings> _sprites;
    Engine::Inject<BattleDataProvider> _battles;

    std::shared_ptr<PVPRecord> _pvpRecord;
    std::shared_ptr<PVPBattleInfo> _info;
    std::shared_ptr<PVPOpponent> _opponent;
    bool _okToBattle = false;
    /// A revenge asked for and not yet answered: the battle button takes no second tap meanwhile.
    bool _attacking = false;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
