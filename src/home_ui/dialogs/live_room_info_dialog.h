#pragma once
/// Who lives in a living room: one row per couple place, the partners side by side with the time their love or the
/// pregnancy has left, and the dwellers the room houses. In the player's own castle the rows follow the clock.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class GameManager;
class GameTime;
class ServerConfigManager;
class TimeLocalization;
class UnitAvatar;
class UnitData;

/// One couple place: a man and a woman, either of them absent.
class UnitUIStateLiveRoom : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<UnitData> man, std::shared_ptr<UnitData> woman);
    /// The countdown of love or pregnancy; none hides it.
    void ShowCountdown(bool inLove, const std::string& remaining, float share);
    void HideCountdown();

    const std::shared_ptr<UnitData>& Man() const { return _manUnitData; }
    const std::shared_ptr<UnitData>& Woman() const { return _womanUnitData; }

private:
    Engine::Ref<LocalizedLabel> _manName, _womanName;
    Engine::Ref<UnitAvatar> _manUnitAvatar, _womanUnitAvatar;
    Engine::Ref<Engine::GameObject> _manIdleIcon, _womanIdleIcon;
    Engine::Ref<Engine::GameObject> _isInLoveIcon, _isPregnantIcon;
    Engine::Ref<Engine::UiImage> _countDownTimeImage;
    Engine::Ref<LocalizedLabel> _countDownTime;
    std::shared_ptr<UnitData> _manUnitData, _womanUnitData;
};

class LiveRoomInfoDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "LiveRoomInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

    int ShowLoversNum() const { return _showLoversNum; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Pair();
    void FillRows();
    void Tick(std::int64_t now);

    Engine::Ref<Engine::UiImage> snapshot;
    Engine::Ref<LocalizedLabel> description;
    Engine::Ref<Engine::GameObject> _livingRoomAttribute;
    Engine::Ref<Engine::Label> _unitTotalText;
    std::vector<Engine::Ref<UnitUIStateLiveRoom>> _unitUIStateLiveRoomList;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<TimeLocalization> _timeLocalization;
    std::vector<std::shared_ptr<UnitData>> _manUnitDataList, _womanUnitDataList;
    int _showLoversNum = 1;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
