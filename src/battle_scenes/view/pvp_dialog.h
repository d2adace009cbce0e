#pragma once
/// The search for another player to attack, opened from the world map. Each search is paid before it is sent; the
/// server answers with one opponent's squad, the loot that a win would take, the trophies at stake and the price of
/// the next search. The player searches again or attacks, and the fight is played in the battle scene with what the
/// server sets up. Only the answer of the latest search started while the dialog shows is taken: closing the dialog
/// or searching again drops the answers still due.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/shared_widgets.h"
#include "battle_scenes/view/vs_dialog.h"
#include "engine/reactive/disposable.h"
#include "protocol/messages/search_pvp.h"

namespace Vorn {

class BattleDataProvider;
class BattleOverHandler;
class BattleSetupRecord;
class BattleViewOption;
class GameDataLoader;
class IGameService;
class IRewardHandler;
class NotificationCenter;
class PVPBattleInfo;
class PVPOpponent;
class Publisher;
class ResourceManager;
class SceneLoader;
class UnitManager;

/// What a fight against another player puts at stake, as the search and the revenge show it: the loot that a win
/// would take on one slot per resource type, with the tooltip that a tap on a slot opens, and the trophies to win and
/// to lose.
struct PVPStakes {
    Engine::Ref<Engine::GameObject> _availableLootParent;
    std::vector<Engine::Ref<ResourceMessage>> _lootResourceMessage;
    Engine::Ref<Engine::GameObject> _trophiesNum;
    Engine::Ref<LocalizedLabel> _winTrophiesNum;
    Engine::Ref<LocalizedLabel> _defeatTrophiesNum;
    Engine::Ref<RewardMessage> _pvpRewardMessage;

    void Bind(Engine::Fields& fields);
    /// A tap on a slot opens the tooltip with the loot of the info that `shown` answers, and does nothing without.
    void OnSlotClicked(std::function<const PVPBattleInfo*()> shown);
    void Hide();
    /// The loot group (when there is loot) and the trophies. Every slot is hidden, then each entry, as far as there
    /// are slots, shows on the slots of its resource type.
    void Show(const PVPBattleInfo& info, const SpriteSettings& sprites);
};

/// Hands the set-up of a fight between players to the battle scene, reported by `reporter`, on the arena's ground
/// and with the end dialog's buttons that `option` leaves on, and loads the scene.
void GoToBattle(const BattleSetupRecord& setup, std::shared_ptr<BattleOverHandler> reporter,
                std::shared_ptr<BattleViewOption> option, const SpriteSettings& sprites, BattleDataProvider& battles,
                SceneLoader& scenes);

class PVPDialog : public VSDialog {
public:
    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void Hide() override;

    void OnSearch();
    void OnBattleClicked();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ClearSearchInfo();
    void RunSearch(std::int32_t index);
    void OnSearchAnswer(const std::shared_ptr<SearchPVP::response>& answer);
    void ShowOpponent(const PVPBattleInfo& info);
    void SetCloseEnabled(bool enabled);
    void ShowSearchCost();

    Engine::Ref<ButtonSwitch> _searchButton;
    Engine::Ref<ResourceView> _searchCostView;
    Engine::Ref<Engine::GameObject> _searchOpponent;
    Engine::Ref<LocalizedLabel> _searchText;
    Engine::Ref<Engine::GameObject> _searchAnim;
    Engine::Ref<Engine::GameObject> _opponentPosition;
    PVPStakes _stakes;

    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<BattleDataProvider> _battles;
    Engine::Inject<IGameService> _gameService;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<IRewardHandler> _rewardManager;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<SpriteSettings> _sprites;

    std::shared_ptr<PVPOpponent> _opponent;
    std::shared_ptr<PVPBattleInfo> _info;
    std::int32_t _index = 0;
    bool _okToBattle = false;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
