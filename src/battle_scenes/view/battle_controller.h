#pragma once
/// The battle scene's driver. When the scene starts it installs the battle log and the animation timing, builds the
/// battle from the record in the game's `BattleDataProvider`, connects the view and then steps the battle once per
/// fixed step until the scene goes. Without a record it waits for the game to be ready and lets the barracks squad
/// fight a copy of itself. It does not watch for the winner: the view opens the end dialog, and the steps run on
/// meanwhile.
///
/// A record the battle cannot be built from (a fighter kind missing from the animation table, two fighters with one
/// battle id) is logged and reported nowhere, and the player is taken home.

#include <memory>
#include <string>

#include "battle/battle_debug.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vorn {

class BattleDataProvider;
class BattleState;
class BattleViewManager;
class GameBootstrap;
class SceneLoader;
class UnitManager;
struct BattleData;
struct UnitAnimInfoSettings;

class BattleController : public Engine::Component {
public:
    /// Writes the battle's lines to the engine's log at information level; assertions are not checked.
    class Logger : public BattleDebug::ILogger {
    public:
        void Log(const std::string& message) override;
        void Assert(bool condition, const std::string& message) override;
    };

    /// Random numbers of the local test battle, drawn below this maximum.
    static constexpr std::int64_t TestRandomMax = 16776960;
    static constexpr std::size_t TestRandomCount = 1024;

    BattleController();
    ~BattleController() override;
    void Bind(Engine::Fields& fields) override;

    /// The running battle; null before it is built and when it could not be.
    BattleState* State() const { return _state.get(); }

protected:
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

private:
    void Build(const BattleData& data);
    void BuildTestBattle();
    void GiveUp(const std::exception& error);
    Engine::Routine GoHome();

    std::unique_ptr<BattleState> _state;
    Engine::Disposable _readyWatch;
    Engine::Ref<BattleViewManager> _viewManager;
    Engine::Inject<UnitAnimInfoSettings> _unitAnimInfoSettings;
    Engine::Inject<BattleDataProvider> _battles;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<UnitManager> _unitManager;
    Engine::InjectOptional<SceneLoader> _sceneLoader;
};

}  // namespace Vorn
