#pragma once
/// The victory or defeat screen of a battle, opened by the battle scene once the battle has a winner. It asks the
/// battle's end reporter for the result, lists the rewards it hands back (resources, premium-only resources,
/// equipment, runes, chests, cards, trophies), lets them fly in, and then offers the ways out that the battle's
/// `BattleViewOption` allows: home, the map the battle came from, and playing the same battle again.
///
/// A new player (no more than two won battles whose rewards were shown on this device) is led home: the map and
/// replay buttons stay off, a hand points at the home button and premium-only rewards are not shown.
///
/// A result that could not be reported (the server refused it, or the call failed) is logged and lists nothing; the
/// buttons come at once, as after a defeat.
///
/// A win also brings a shower of stars, the template named by `victoryParticle`, hung from the battle camera; it
/// goes when the player leaves by any button.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/dialog.h"
#include "battle/battle_constants.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class Container;
class GameObject;
class Label;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class BattleViewOption;
class GameInfo;
class IPremiumStatus;
class LocalizedLabel;
class SceneLoader;
class SoundSettings;

class BattleOverDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BattleOverDialog";
    /// The player counts as new while the count of completed won battles is at most this.
    static constexpr std::int32_t _tutorialPVETimes = 2;
    /// The title's wave: this many frames, this far apart, of font sizes around the middle one.
    static constexpr int TitleWaveFrames = 50;
    static constexpr float TitleWaveStep = 0.02f;

    void Bind(Engine::Fields& fields) override;

    using Dialog::Show;
    /// The only entry: `win` when side 0 won, and the winning side, whose result the end reporter reports.
    void Show(bool win, BattleConstants::Team winTeam);

    /// Frame `frame` of the victory title's wave: each character of `title` in its own font size, a wave of sizes
    /// between 100 and 120 that runs along the title.
    static std::string WaveTitle(std::string_view title, int frame);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowButtons(bool shown);
    void OnReportFailed(std::exception_ptr error);
    Engine::Routine TitleAnimation();
    void ShowRewards(const RewardList& rewards);
    void AddReward(const RewardData& reward, bool& rewardTitle);
    Engine::Routine RewardAnimation(bool rewardTitle);
    Engine::Routine TurnCard(Engine::GameObject& card);
    bool IsNewPlayer() const;
    void OnHome();
    void OnMap();
    void OnReplay();
    void ShowVictoryParticle();
    void HideVictoryParticle();
    Engine::GameObject& AddTile(const Engine::Ref<Engine::GameObject>& prototype,
                                const Engine::Ref<Engine::GameObject>& parent);

    Engine::Ref<Engine::Button> _homeButton, _mapButton, _replayButton;
    Engine::Ref<Engine::GameObject> _victory, _defeat, _rewardGroup, _itemContainer, _rewardTitle, _inactivePremium;
    Engine::Ref<Engine::GameObject> _resourceList, _premiumList, _trophyPanel, _pointingHand;
    Engine::Ref<Engine::Label> _victoryTitle, _trophyText;
    Engine::Ref<Engine::GameObject> _resourceView, _equipmentIconView, _premiumResource, _runeIconView,
        _equipmentCardRewardView;

    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<BattleDataProvider> _battles;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<SoundSettings> _soundSettings;
    Engine::Inject<BattleViewOption> _battleViewOption;
    Engine::Inject<IPremiumStatus> _premiumAccountManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// The scene's container, which the reward tiles are made in.
    Engine::Inject<Engine::Container> _container;

    std::string _victoryParticleTemplate;
    Engine::Ref<Engine::GameObject> _victoryParticle;
    bool _win = false;
    bool _pvpResult = false;
    std::vector<Engine::Ref<Engine::GameObject>> _cards;
    std::vector<Engine::Ref<Engine::GameObject>> _tiles;
    glm::vec2 _handRest{0.0f};
    Engine::Tweener _tweener;
    Engine::RoutineHandle _titleRoutine, _rewardRoutine;
    Engine::CompositeDisposable _disposables;
};

void RegisterBattleOverComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
