#pragma once
/// The dialog of a training room: what the room trains and how far, and one row per dweller in it with its state,
/// the time left, the progress, the price of finishing now and the buttons to finish for diamonds or to claim a
/// finished point. Rows follow the room's trainings as they start, end and are claimed. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_dialog_base.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameManager;
class GameTime;
class ILocalization;
class NotificationCenter;
class Publisher;
class ResourceManager;
class RoomView;
class ServerConfigManager;
class TrainingRoomComponent;
class UnitAvatar;
class UnitData;
class UnitManager;
class UnitStatSettings;

/// One dweller's row in the training dialog, or an empty place.
class UnitTrainingInfoItem : public Engine::Component {
public:
    using RowAction = std::function<void(UnitTrainingInfoItem&)>;

    void Bind(Engine::Fields& fields) override;
    /// Shows the dweller, or the empty place that asks for one.
    void Init(RoomView& roomView, std::shared_ptr<UnitData> unit, UnitStat stat);
    const std::shared_ptr<UnitData>& Unit() const { return _unitData; }

    void ShowTraining();
    void ShowReady(std::int32_t value);
    /// The dweller can train no further: the tip says why.
    void ShowAtLimit(std::int32_t value, std::string_view tipKey);
    void ShowTime(const std::string& left, std::int32_t diamonds, std::int32_t value, float progress);

    RowAction _clickSpeedButton;
    RowAction _clickFinishButton;

protected:
    void OnStart() override;

private:
    void SetState(std::string_view key);
    void SetValue(std::int32_t value, bool plusOne);

    Engine::Ref<Engine::Label> _playerName;
    Engine::Ref<UnitAvatar> _unitAvatar;
    Engine::Ref<Engine::UiImage> _unitStatImage;
    Engine::Ref<Engine::Label> _statValueText;
    Engine::Ref<Engine::Label> _trainingState;
    Engine::Ref<Engine::Label> _countTimeText;
    Engine::Ref<Engine::Label> _diamondValueText;
    Engine::Ref<Engine::GameObject> _unitDataObject;
    Engine::Ref<Engine::Label> _idleTips;
    Engine::Ref<Engine::Button> _speedUpButton;
    Engine::Ref<Engine::Button> _finishButton;
    Engine::Ref<Engine::UiImage> _progressImage;
    Engine::Ref<Engine::GameObject> _normalImage;
    Engine::Ref<Engine::GameObject> _trainingAttribute;
    std::shared_ptr<UnitData> _unitData;
    Engine::Ref<RoomView> _roomView;

    Engine::Inject<UnitStatSettings> _statSettings;
    Engine::Inject<ILocalization> _localization;
};

class TrainingInfoDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "TrainingInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

    UnitTrainState GetUnitTrainState(const UnitData& unit) const;
    std::int32_t SpeedUpByDiamondNum(const UnitData& unit) const;
    /// Finishes the dweller's training for diamonds; false, changing nothing, when they are short.
    bool ConfirmSpeedup(const std::shared_ptr<UnitData>& unit);
    const std::vector<Engine::Ref<UnitTrainingInfoItem>>& Rows() const { return _trainingInfoItemList; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    TrainingRoomComponent* TrainingRoom() const;
    void ShowRoomInfo();
    void InitUnitStatList();
    UnitTrainingInfoItem* RowOf(const UnitData& unit) const;
    void OnUnitTraining(const UnitData& unit);
    void OnUnitTrainingReady(const UnitData& unit);
    void OnUnitTrainingComplete(const UnitData& unit);
    void CountTime(std::int64_t time);
    void ClickSpeedButton(UnitTrainingInfoItem& row);
    void ClickFinishButton(UnitTrainingInfoItem& row);

    Engine::Ref<Engine::UiImage> _snapshot;
    Engine::Ref<LocalizedLabel> _description;
    Engine::Ref<Engine::GameObject> _trainingAttribute;
    Engine::Ref<Engine::UiImage> _unitStatImage;
    Engine::Ref<Engine::Label> _statValueText;
    std::vector<Engine::Ref<UnitTrainingInfoItem>> _trainingInfoItemList;
    UnitStat _unitStat = UnitStat::UnknownUnitStat;
    Engine::CompositeDisposable _eventListeners;

    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<ILocalization> _texts;
    Engine::Inject<UnitStatSettings> _statSettings;
    Engine::InjectOptional<DialogManager> _dialogManager;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
