#include "battle_scenes/view/battle_controller.h"

#include <chrono>
#include <random>
#include <stdexcept>

#include "app/game_bootstrap.h"
#include "app/scene_loader.h"
#include "battle/battle_state.h"
#include "battle/fighter_animation.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "records/unit_data.h"

namespace Vorn {

void BattleController::Logger::Log(const std::string& message) { Engine::Log::Info("{}", message); }

void BattleController::Logger::Assert(bool, const std::string&) {}

BattleController::BattleController() = default;

BattleController::~BattleController() = default;

void BattleController::Bind(Engine::Fields& fields) { fields.Link("viewManager", _viewManager); }

void BattleController::OnStart() {
    BattleDebug::SetLogger(std::make_shared<Logger>());
    FighterAnimationInfoHolder::Instance().SetImpl(
        std::make_shared<BattleFighterAnimInfoProvider>(_unitAnimInfoSettings->unitAnimInfos));
    if (const std::shared_ptr<BattleData> data = _battles->Data) {
        Build(*data);
        return;
    }
    // The watch ends with this controller, and builds at most one battle.
    _readyWatch = _bootstrap->WhenReady([this] {
        if (!_state) BuildTestBattle();
    });
}

namespace {

// The record keeps its fighters as they were handed over, so that it can be fought again.
std::vector<FighterStat> Copies(const std::vector<FighterStat>& fighters) {
    std::vector<FighterStat> copies;
    copies.reserve(fighters.size());
    for (const FighterStat& fighter : fighters) copies.push_back(fighter.Clone());
    return copies;
}

}  // namespace

void BattleController::Build(const BattleData& data) {
    try {
        _state = std::make_unique<BattleState>(data.randomNumbers, data.randomMax, Copies(data.team0Fighters),
                                               Copies(data.team1Fighters));
        _viewManager->Initialize(_state->GetContexts(), data.team0Data, data.team1Data);
        _state->Initialize();
    } catch (const std::exception& error) {
        GiveUp(error);
    }
}

// A battle that cannot be fought has no result to report: nothing goes to the server, and the player is back at
// the castle rather than before an empty field.
void BattleController::GiveUp(const std::exception& error) {
    Engine::Log::Error("The battle could not be started: {}", error.what());
    _state.reset();
    StartRoutine(GoHome());
}

// The change that brought the battle on screen is still uncovering it, and a change asked for meanwhile is dropped.
Engine::Routine BattleController::GoHome() {
    if (!_sceneLoader) co_return;
    while (_sceneLoader->IsLoading()) co_await Engine::NextFrame();
    _sceneLoader->LoadScene(Scenes::HOME_SCENE);
}

void BattleController::BuildTestBattle() {
    Units barracks;
    _unitManager->GetBarracksUnits(barracks);
    std::mt19937_64 random(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::int64_t> below(0, TestRandomMax - 1);
    auto data = std::make_shared<BattleData>();
    data->team0Data = barracks;
    data->team1Data = barracks;
    data->team0Fighters = BattleDataProvider::CreateFighterData(barracks, BattleConstants::Team::_0);
    data->team1Fighters = BattleDataProvider::CreateFighterData(barracks, BattleConstants::Team::_1);
    data->randomNumbers.resize(TestRandomCount);
    for (auto& number : data->randomNumbers) number = below(random);
    data->randomMax = TestRandomMax;
    Build(*data);
}

void BattleController::OnFixedStep() {
    if (_state) _state->Step();
}

void BattleController::OnDestroy() {
    _readyWatch.Dispose();
    if (_state) _state->TearDown();
}

}  // namespace Vorn
