#pragma once
/// The behaviour of a training room on the home scene. The rules of the room decide who trains and when a point is
/// ready; this puts their countdowns over the slots, the ready markers over the dwellers' heads and the tip over an
/// empty room, and drives them from the seconds, the bus and the layout editor. Training runs only in the player's
/// own castle. When the room goes (a merge, a scene change) it takes its markers with it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "dwellers/rules/training_room.h"
#include "dwellers/view/training_count_down.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_component.h"

namespace Vorn::Engine {
class Container;
class Label;
class Preferences;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class GameManager;
class GameTime;
class IGameService;
class IHomeScreen;
class ILocalization;
class Publisher;
class ResourceManager;
class RoomManager;
class ServerConfigManager;
class TrainingReadyIndicator;
class TrainingTipsIndicator;
class UnitManager;
class UnitViewManager;

class TrainingRoomComponent : public RoomComponent, private ITrainingRoomDisplay {
public:
    /// Null before the room view has bound its record.
    TrainingRoom* Rules() const { return _rules.get(); }

    void CompleteTraining(std::shared_ptr<UnitData> unit);
    /// Finishes the running training for the diamonds its time left costs; nothing when no training runs.
    bool SpeedUpTraining(std::shared_ptr<UnitData> unit);
    bool IsUnitTrainable(const UnitData& unit) const;
    bool IsTrainingMaxValue(const UnitData& unit) const;
    bool IsTrainingRoomMaxValue(const UnitData& unit) const;
    std::shared_ptr<UnitData> GetTrainingUnitAtSlot(std::int32_t slot) const;

    // What the room shows, for its dialog and the tests.
    TrainingCountDown* CountDownOf(std::int32_t slot) const;
    TrainingReadyIndicator* ReadyIndicatorOf(std::int64_t unitId) const;
    TrainingTipsIndicator* TipsIndicator() const;

    void OnRoomCreate() override;
    bool IsUnitWorking(const UnitData& unit) const override;
    void UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>& unit) override;
    void OnRoomUpgrade() override;
    void OnRoomUpgradeComplete() override;
    void OnRoomCancel() override;
    void AfterUnitEnterRoom(const std::shared_ptr<UnitData>& unit) override;
    void BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // What the rules show.
    void ShowCountdown(const UnitData& unit, std::int64_t secondsLeft) override;
    void HideCountdown(const UnitData& unit) override;
    void ShowReadyMarker(const std::shared_ptr<UnitData>& unit) override;
    void HideReadyMarker(const UnitData& unit) override;
    void PlayLevelUp(const UnitData& unit) override;
    void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) override;
    void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) override;

    std::int64_t Now() const;
    bool IsNormalMode() const;
    Engine::GameObject& MakeView(std::string_view name, Engine::GameObject& parent) const;
    TrainingCountDown& CountDown(std::int32_t slot);
    void OnEditMode(bool editing);
    void CheckTip();

    std::unique_ptr<TrainingRoom> _rules;
    std::vector<Engine::Ref<TrainingCountDown>> _trainingCountDown;
    std::map<std::int64_t, Engine::Ref<TrainingReadyIndicator>> _trainingReadyDict;
    Engine::Ref<TrainingTipsIndicator> _trainingTipsIndicator;
    bool _editing = false;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<AssetsBinding> _assets;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the views this behaviour makes find their services: the container this behaviour was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::InjectOptional<UnitViewManager> _unitViewManager;
    Engine::InjectOptional<IHomeScreen> _homeUIController;
    Engine::InjectOptional<Engine::Preferences> _preferences;
};

}  // namespace Vorn
