#pragma once
/// What the session's supervisor and heartbeat show on screen and how they go back to the start: the notices are the
/// dialog manager's System dialogs, fetched anew each time (a full reload destroys them), and a reload goes through
/// the loading scene.

#include <functional>
#include <string>

#include "net/game_state_manager.h"
#include "net/session_upkeep.h"

namespace Vorn::Engine {
class World;
}

namespace Vorn {

class DialogManager;
class SceneLoader;

/// `MessageConfirmDialog`: no close button and no outside tap, so its buttons are the only way on.
class MessageConfirmNotice final : public IMessageConfirmDialog {
public:
    explicit MessageConfirmNotice(DialogManager& dialogs) : dialogs(dialogs) {}
    void Init(std::string message, std::string confirmKey, bool showCancel, std::function<void()> onConfirm,
              std::function<void()> onCancel) override;
    void Show() override;

private:
    DialogManager& dialogs;
};

/// `WeakConnectionDialog`, made again after a scene change has deleted it.
class WeakConnectionNotice final : public IWeakConnectionNotice {
public:
    explicit WeakConnectionNotice(DialogManager& dialogs) : dialogs(dialogs) {}
    void Show() override;
    void Hide() override;

private:
    DialogManager& dialogs;
};

/// The scenes as a reload sees them: a change under way is cancelled, another scene gives way to the loading scene
/// at once, and the loading scene itself starts over in place.
class GameSceneControl final : public ISceneControl {
public:
    explicit GameSceneControl(SceneLoader& scenes) : scenes(scenes) {}
    bool IsLoading() const override;
    void CancelLoading() override;
    std::string ActiveScene() const override;
    void LoadOnly(const std::string& scene) override;
    void ReloadInPlace() override;

private:
    SceneLoader& scenes;
};

}  // namespace Vorn
