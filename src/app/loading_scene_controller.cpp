#include "app/loading_scene_controller.h"

#include <typeinfo>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/game_bootstrap.h"
#include "app/game_info.h"
#include "app/game_loader.h"
#include "app/localization.h"
#include "app/localization_keys.h"
#include "app/scene_loader.h"
#include "engine/core/log.h"
#include "engine/reactive/observer.h"
#include "engine/render/image.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_library.h"
#include "protocol/game_version.h"
#include "protocol/login_exception.h"

namespace Vorn {

void LoadingSceneController::Bind(Engine::Fields& fields) {
    Engine::Component::Bind(fields);
    fields.Link("versionText", versionText);
    fields.Link("progressBar", progressBar);
}

// The version is the client's own, never a text key.
void LoadingSceneController::OnStart() {
    versionText->SetPlainText(std::string(GameVersion::VersionFull));
    Reload();
}

void LoadingSceneController::Reload() {
    if (auto* dialogs = _dialogManager.Get()) dialogs->Reset();
    // The loaders are reset by the chain itself, in their run order.
    for (IGameReset* service : _resets) {
        if (!dynamic_cast<IGameLoader*>(service)) service->Reset();
    }
    OnProgress(0.0f);
    GameBootstrap& bootstrap = *_bootstrap;
    bootstrap.Ready.SetValue(false);
    // The handlers run on the main thread; the controller outlives them only while its scene is up.
    Engine::Ref<LoadingSceneController> self(this);
    bootstrap.Load(
        [self](float progress) {
            if (auto* controller = self.Get()) controller->OnProgress(progress);
        },
        [self](std::exception_ptr error) {
            if (auto* controller = self.Get()) controller->OnError(error);
        },
        [self] {
            if (auto* controller = self.Get()) controller->OnCompleted();
        });
}

LoadingSceneController* LoadingSceneController::Find(const SceneLoader& scenes) {
    const Engine::Scene& scene = scenes.ActiveScene();
    if (scene.Name() != Scenes::LOADING_SCENE) return nullptr;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (auto* controller = scene.Root(i).GetComponentInChildren<LoadingSceneController>(true)) return controller;
    }
    return nullptr;
}

void LoadingSceneController::OnProgress(float progress) { progressBar->SetValue(progress); }

LoadingSceneController::FailureNotice LoadingSceneController::NoticeFor(std::exception_ptr error,
                                                                        const ILocalization& localization) {
    using Error = LoginException::Error;
    try {
        std::rethrow_exception(error);
    } catch (const LoginException& login) {
        switch (login.error()) {
            case Error::SERVER_HALTED: return {MaintenanceText, std::string(LocalizationKeys::ok), false};
            case Error::PLAYER_IN_BATTLE: return {InBattleText, std::string(LocalizationKeys::login), true};
            default:
                return {
                    localization.Get(LocalizationKeys::login_error, {std::to_string(static_cast<int>(login.error()))}),
                    std::string(LocalizationKeys::login), true};
        }
    } catch (...) {
        return {localization.Get(LocalizationKeys::login_error, {"UNKNOWN"}), std::string(LocalizationKeys::login),
                true};
    }
}

void LoadingSceneController::OnError(std::exception_ptr error) {
    Engine::Log::Warning("loading error: {}", Engine::ErrorMessage(error));
    ShowDialog(NoticeFor(error, *_localization));
}

// Maintenance is never tried again: the dialog only closes, and the loading screen stays.
void LoadingSceneController::ShowDialog(const FailureNotice& notice) {
    auto* dialogs = _dialogManager.Get();
    auto* dialog = dialogs ? dialogs->GetDialog<MessageConfirmDialog>() : nullptr;
    if (!dialog) {
        Engine::Log::Error("There is no MessageConfirmDialog to say: {}", notice.message);
        return;
    }
    dialog->SetConfirmButtonTextByKey(notice.confirmKey);
    dialog->SetCancelButtonShow(false);
    std::function<void()> onConfirm;
    if (notice.retry) onConfirm = [this] { ReloadLater(); };
    dialog->Init(notice.message, std::move(onConfirm), nullptr);
    dialog->Show();
}

void LoadingSceneController::ReloadLater() { StartRoutine(RetryAfterDelay()); }

Engine::Routine LoadingSceneController::RetryAfterDelay() {
    co_await Engine::RealSeconds(RetryDelay);
    Reload();
}

// Whether the story is told again on a later start is the server's to say, through the state it sends.
void LoadingSceneController::OnCompleted() {
    SceneLoader& scenes = *_sceneLoader;
    const bool story = _gameInfo->NewAccount;
    scenes.ClearPushStack();
    scenes.LoadScene(story ? Scenes::GAME_STORY : Scenes::HOME_SCENE);
}

namespace {

constexpr const char* LoadingSceneTemplate = "scenes/loading_scene";

}  // namespace

void DefineLoadingScene(SceneLoader& scenes, Engine::TemplateLibrary& templates) {
    scenes.DefineScene(Scenes::LOADING_SCENE, nullptr, {[&templates](Engine::Scene& scene) {
                           // The backdrop is shown on this screen alone: it leaves the atlas with the scene.
                           templates.Instantiate(LoadingSceneTemplate, scene)
                               .AddComponent<Engine::SceneSprites>()
                               .SetNames(templates.NamesIn(LoadingSceneTemplate, Engine::ResourceKind::Sprite));
                       }});
}

// The interface's pictures are drawn at their own size, from the file the sprite library reads for the name.
std::unique_ptr<Engine::ImagesAhead> LoadingScenePicturesAhead(const std::filesystem::path& contentFolder) {
    auto images = std::make_unique<Engine::ImagesAhead>();
    try {
        Engine::TemplateLibrary templates(contentFolder / "templates");
        Engine::RegisterInterfaceComponents(templates.Components());
        templates.LoadTheme("../theme/theme.xml");
        for (const std::string& name : templates.NamesIn(LoadingSceneTemplate, Engine::ResourceKind::Sprite)) {
            if (const auto file = Engine::SpriteLibrary::PathOf(contentFolder / "art", name))
                images->Ask(*file, {0, 0});
        }
    } catch (const std::exception& error) {
        // The loading scene reads its template again, and says what is wrong with it.
        Engine::Log::Warning("the loading scene's pictures are not made ahead: {}", error.what());
    }
    return images;
}

}  // namespace Vorn
