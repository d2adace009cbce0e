#pragma once
/// The first scene: the client's version, the start-up's bar, and the start-up itself. It resets every service of
/// the login and runs the start-up chain; a failure becomes a dialog with a retry and never leaves this scene; on
/// success the game changes to the intro story "GameStory" for a new account, else to the home scene.

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class ImagesAhead;
class Label;
class ProgressBar;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameBootstrap;
class GameInfo;
class IGameReset;
class ILocalization;
class SceneLoader;

class LoadingSceneController : public Engine::Component {
public:
    /// Seconds between the player's confirming a failure and the next try.
    static constexpr double RetryDelay = 1.0;
    /// The texts of two failures, shown as they stand in every language.
    static constexpr const char* MaintenanceText = "Game is under maintenance. Please come back later.";
    static constexpr const char* InBattleText = "You're under attack at the moment. Please login later.";

    void Bind(Engine::Fields& fields) override;

    /// Restarts the whole start-up: resets the services of the login, empties the bar and runs the chain. What a
    /// reset throws reaches the caller, and nothing runs.
    void Reload();
    /// The controller of the loading scene on screen; null when another scene is up.
    static LoadingSceneController* Find(const SceneLoader& scenes);

    /// What the failure's dialog says and the key of its button; whether confirming tries again.
    struct FailureNotice {
        std::string message;
        std::string confirmKey;
        bool retry = true;
    };
    static FailureNotice NoticeFor(std::exception_ptr error, const ILocalization& localization);

protected:
    void OnStart() override;

private:
    void OnProgress(float progress);
    void OnError(std::exception_ptr error);
    void OnCompleted();
    void ShowDialog(const FailureNotice& notice);
    void ReloadLater();
    Engine::Routine RetryAfterDelay();

    Engine::Ref<Engine::Label> versionText;
    Engine::Ref<Engine::ProgressBar> progressBar;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::InjectList<IGameReset> _resets;
    Engine::Inject<ILocalization> _localization;
    Engine::InjectOptional<DialogManager> _dialogManager;
};

/// Makes "LoadingScene" known to the loader: a screen canvas with the loading screen's template.
void DefineLoadingScene(SceneLoader& scenes, Engine::TemplateLibrary& templates);

/// Has the loading scene's pictures decoded on a thread of their own from now on, for a program that is about to open
/// its window: the first frame draws them, and the start-up's first answers wait behind that frame. The handle is
/// kept until the first frame has been drawn; what it made is what the frame would have decoded.
std::unique_ptr<Engine::ImagesAhead> LoadingScenePicturesAhead(const std::filesystem::path& contentFolder);

}  // namespace Vorn
