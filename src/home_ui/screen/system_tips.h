#pragma once
/// One-time tips that point the player at something that wants attention: a dweller waiting at the gate, one
/// expecting a baby, one whose training has finished. The tips button shows while a tip waits; a tap opens the
/// newest one, whose button takes the player there. A tip is offered once per player and kind: once shown, or once
/// the player has dealt with the matter, a device preference retires it.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialog.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Label;
class Preferences;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class HomeSceneCamera;
class LocalizedLabel;
class Publisher;
class RoomManager;
class RoomViewManager;
class SpriteSettings;
class UnitViewManager;

/// What raised a tip: the dweller it is about, or the room.
struct TipRecord {
    std::int64_t unitId = 0;
    RoomType roomType = RoomType::None;
};

/// Takes the player to what a tip is about.
class ITipGuide {
public:
    virtual ~ITipGuide() = default;
    virtual void ShowArrowOutSideUnit(std::int32_t unitId) = 0;
    virtual void ShowArrowUnitInRoom(std::int32_t unitId) = 0;
    virtual void ShowRoomOfCenter(RoomType roomType) = 0;
};

class SystemNewTipsDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "SystemNewTipsDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void SetNpcIcon(std::string_view npcIconName);
    void RefreshLayer(SystemTipsType tipType, TipRecord record);
    /// The dialog's one button: it goes where the tip points, then closes.
    void GetReward();

    SystemTipsType Shown() const { return _tipsType; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<LocalizedLabel> _localizedText;
    Engine::Ref<LocalizedLabel> _buttonText;
    Engine::Ref<Engine::Button> _getRewardButton;
    Engine::Ref<Engine::UiImage> _npcPortrait;
    SystemTipsType _tipsType = SystemTipsType::normal;
    TipRecord _object;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<ITipGuide> _tutorialViewController;
};

class SystemNewTipsButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// A tap: the kind added last is shown and retired.
    void Open();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void Offer(SystemTipsType type, TipRecord record);

    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<Engine::Preferences> _preferences;
    Engine::CompositeDisposable _disposables;
    /// The waiting tips of this home scene, in the order they came.
    std::vector<std::pair<SystemTipsType, TipRecord>> _systemTipsTypesDic;
    Engine::Ref<Engine::GameObject> _effectObject;
    float _rotateSpeed = 300.0f;
};

/// The home scene's own guide: the camera goes to the dweller the tip names, or frames the room it names and selects
/// it.
class CastleTipGuide : public ITipGuide {
public:
    void ShowArrowOutSideUnit(std::int32_t unitId) override;
    void ShowArrowUnitInRoom(std::int32_t unitId) override;
    void ShowRoomOfCenter(RoomType roomType) override;

private:
    void ShowRoom(std::int64_t roomId);
    void ShowDweller(std::int64_t unitId);

    Engine::InjectOptional<RoomViewManager> _roomViewManager;
    Engine::InjectOptional<HomeSceneCamera> _camera;
    Engine::InjectOptional<UnitViewManager> _unitViewManager;
    Engine::InjectOptional<RoomManager> _roomManager;
};

}  // namespace Vorn
