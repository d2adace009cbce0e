#pragma once
/// A button of the room action bar for one work slot of a selected training room: the dweller training there, the
/// value it trains to and the diamonds that finish the point now (or free). It goes when that dweller's point is
/// ready, claimed or cancelled, and stays for another dweller's. Main thread.

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "home_ui/kit/room_docker_button.h"

namespace Vorn::Engine {
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class GameTime;
class ILocalization;
class NotificationCenter;
class Publisher;
class ResourceManager;
class TrainingRoomComponent;
class UnitData;
class UnitStatSettings;

class TrainSpeedUpButton : public RoomDockerButton {
public:
    void Bind(Engine::Fields& fields) override;
    bool WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool isMaxLevel) override;
    void Show() override;
    void Hide() override;

    /// Finishes the current dweller's point; false, paying nothing, when the diamonds are short.
    bool ConfirmSpeedup();
    const std::shared_ptr<UnitData>& CurrentUnit() const { return _currentUnit; }
    std::int32_t NeedDiamonds() const { return _needDiamonds; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ShowDialog(RoomDialogBase& dialog) override;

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
    std::int32_t _needDiamonds = 0;
    Engine::Ref<TrainingRoomComponent> _trainingRoom;
    Engine::CompositeDisposable _eventListeners;

    Engine::Inject<Publisher> _publisher;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<UnitStatSettings> _statSettings;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
