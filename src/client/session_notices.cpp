/*
 * Turns the session's notices and reload requests into calls on the dialog manager and the scene
 * loader, which the classes here hold by reference and so must not outlive. A confirm message
 * takes two steps: Init fills the dialog, then Show brings it up. Every lookup that can come back
 * null is tested before use.
 */
#include "client/session_notices.h"

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/loading_scene_controller.h"
#include "app/scene_loader.h"
#include "app/standard_dialogs.h"
#include "engine/core/log.h"

namespace Vorn {

void MessageConfirmNotice::Init(std::string message, std::string confirmKey, bool showCancel,
                                std::function<void()> onConfirm, std::function<void()> onCancel) {
    auto* dialog = dialogs.GetDialog<MessageConfirmDialog>();
    // Without a dialog the text goes to the error log and both callbacks are dropped uncalled, so
    // the caller gets no answer.
    if (!dialog) {
        Engine::Log::Error("There is no MessageConfirmDialog to say: {}", message);
        return;
    }
    dialog->SetConfirmButtonTextByKey(confirmKey);
    dialog->SetCancelButtonShow(showCancel);
    dialog->Init(std::move(message), std::move(onConfirm), std::move(onCancel));
}

void MessageConfirmNotice::Show() {
    if (auto* dialog = dialogs.GetDialog<MessageConfirmDialog>()) dialog->Show();
}

void WeakConnectionNotice::Show() {
    if (auto* dialog = dialogs.GetDialog<WeakConnectionDialog>()) dialog->Show();
}

void WeakConnectionNotice::Hide() {
    // Looks the notice up by name instead of through the GetDialog that Show uses; null means
    // there is nothing to hide.
    if (auto* dialog = dialogs.HasDialogByName(WeakConnectionDialog::DialogName)) dialog->Hide();
}

bool GameSceneControl::IsLoading() const { return scenes.IsLoading(); }

void GameSceneControl::CancelLoading() { scenes.Cancel(); }

std::string GameSceneControl::ActiveScene() const { return scenes.ActiveSceneName(); }

void GameSceneControl::LoadOnly(const std::string& scene) { scenes.LoadSceneDirectly(scene); }

// A loading scene whose objects are gone (a game that ended before) is built again.
void GameSceneControl::ReloadInPlace() {
    if (auto* controller = LoadingSceneController::Find(scenes)) {
        controller->Reload();
    } else {
        scenes.LoadSceneDirectly(Scenes::LOADING_SCENE);
    }
}

}  // namespace Vorn
