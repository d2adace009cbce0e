#pragma once
/// Turns the notices that end a session into a dialog and, once the player confirms, into a full reload of the
/// game: a lost connection, a kick by the server, a newer client version. A switch to another account reloads at
/// once. There is no reconnect anywhere: a reload runs the whole start-up again on a new login. It lives as long as
/// the app, so its subscriptions serve every reloaded session.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/reactive/disposable.h"
#include "engine/reactive/message_broker.h"

namespace Vorn {

class IGameService;
struct NewVersionAvailableEvent;
struct ReloginEvent;

/// The app's one message dialog: a text, a confirm button labelled by a text key and an optional cancel button.
class IMessageConfirmDialog {
public:
    virtual ~IMessageConfirmDialog() = default;
    virtual void Init(std::string message, std::string confirmKey, bool showCancel, std::function<void()> onConfirm,
                      std::function<void()> onCancel) = 0;
    virtual void Show() = 0;
};

/// What a reload needs of the scenes.
class ISceneControl {
public:
    virtual ~ISceneControl() = default;
    virtual bool IsLoading() const = 0;
    virtual void CancelLoading() = 0;
    virtual std::string ActiveScene() const = 0;
    /// Loads the scene as the only one.
    virtual void LoadOnly(const std::string& scene) = 0;
    /// Resets the services and runs the start-up again inside the loading scene that is already active.
    virtual void ReloadInPlace() = 0;
};

class GameStateManager {
public:
    struct Needs {
        Engine::MessageBroker& bus;
        IGameService& gameService;
        std::function<std::string(const std::string& key)> localize;
        /// The dialog, fetched anew for each notice.
        std::function<IMessageConfirmDialog&()> dialog;
        ISceneControl& scenes;
        std::function<std::string()> userId;
        std::function<void(const std::string&)> setUserId;
        std::function<std::string()> storeUrl;
        std::function<void(const std::string&)> openUrl;
    };

    explicit GameStateManager(Needs needs);
    ~GameStateManager() { subscriptions.Dispose(); }

    void Initialize();
    void Dispose() { subscriptions.Dispose(); }

    /// The text key of a kick's message.
    static const char* KickKey(std::int64_t code);
    /// The code's name, or its number when it has none.
    static std::string KickName(std::int64_t code);

private:
    void ShowDialog(const std::string& messageKey, const std::string& confirmKey, bool showCancel,
                    std::function<void()> onConfirm, std::function<void()> onCancel = {});
    void OnDisconnected();
    void OnKick(std::int64_t code);
    void OnNewVersion(const NewVersionAvailableEvent& event);
    void OnRelogin(const ReloginEvent& event);
    void ReloadGame();
    void DoUpdate();

    Needs needs;
    Engine::CompositeDisposable subscriptions;
};

}  // namespace Vorn
