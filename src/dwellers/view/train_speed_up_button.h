#pragma once
/// A button of the room action bar for one work slot of a selected training room: the dweller training there, the
/// value it trains to and the diamonds that finish the point now (or free). It goes when that dweller's point is
/// ready, claimed or cancelled, and stays for another dweller's. Main thread.

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_docker_button.h"

namespace Vorn::Engine {
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class GameTime;
class Publisher;
class TrainingRoomComponent;
class UnitData;
class UnitStatSettings;

class TrainSpeedUpButton : public SpeedUpDockerButton {
public:
    TrainSpeedUpButton() : SpeedUpDockerButton(SpendDiamondType::SpeedUpTrain) {}

    void Bind(Engine::Fields& fields) override;
    bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel) override;
    void Show() override;
    void Hide() override;

    const std::shared_ptr<UnitData>& CurrentUnit() const { return _currentUnit; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ShowDialog(RoomDialogBase& dialog) override;
    /// The current dweller's point, while the training room is there.
    bool HasSpeedUp() const override;
    void SpeedUp() override;

private:
    void OnUnitTrainingStart(const std::shared_ptr<UnitData>& unit);
    void UpdateInfo(const UnitData& unit);
    void HideButtonIfItsCurrentUnit(const std::shared_ptr<UnitData>& unit);
    void HideSelf();

    std::int32_t _roomSlot = 0;
    Engine::Ref<Engine::Label> _unitName;
    Engine::Ref<Engine::Label> _unitLevel;
    Engine::Ref<Engine::Label> _diamondNumber;
    Engine::Ref<Engine::UiImage> _statIcon;
    std::shared_ptr<UnitData> _currentUnit;
    Engine::Ref<TrainingRoomComponent> _trainingRoom;
    Engine::CompositeDisposable _eventListeners;

    Engine::Inject<Publisher> _publisher;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<UnitStatSettings> _statSettings;
};

}  // namespace Vorn
