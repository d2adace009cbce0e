/*
 * Connects the names written in templates to the app's component classes. One function fills the
 * registry it is given and keeps no state of its own, so it has to run on a library's registry
 * before that library instantiates a template that uses one of these names.
 */
#include "app/app_components.h"

#include "app/camera_manager.h"
#include "app/change_language.h"
#include "app/confirm_dialog.h"
#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/loading_scene_controller.h"
#include "app/loading_widgets.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/particle_object.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/shared_widgets.h"
#include "app/sprite_storage.h"
#include "app/standard_dialogs.h"
#include "app/text_typer.h"
#include "app/ui_panel_manager.h"
#include "app/unit_stat_icon.h"
#include "engine/scene/template_library.h"

namespace Vorn {

// Each string is what a template writes in a component's type attribute, and here it equals the
// class name. The compiler does not tie the two together: renaming a class leaves the string as it
// was, and changing a string means changing the templates that use it. A new component needs its
// header included above as well as a line here.
void RegisterAppComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Dialog>("Dialog");
    registry.Add<DialogFrame>("DialogFrame");
    registry.Add<DialogManager>("DialogManager");
    registry.Add<ConfirmDialog>("ConfirmDialog");
    registry.Add<MessageConfirmDialog>("MessageConfirmDialog");
    registry.Add<QuitConfirmDialog>("QuitConfirmDialog");
    registry.Add<MessageDialog>("MessageDialog");
    registry.Add<InputDialog>("InputDialog");
    registry.Add<PanelDialog>("PanelDialog");
    registry.Add<WeakConnectionDialog>("WeakConnectionDialog");
    registry.Add<LoadingDialog>("LoadingDialog");
    registry.Add<LoadingSceneController>("LoadingSceneController");
    registry.Add<LoadingView>("LoadingView");
    registry.Add<LoadingEffect>("LoadingEffect");
    registry.Add<SceneTransition>("SceneTransition");
    registry.Add<FadeAnimator>("FadeAnimator");
    registry.Add<LocalizedLabel>("LocalizedLabel");
    registry.Add<NotificationCenter>("NotificationCenter");
    registry.Add<NotificationMessage>("NotificationMessage");
    registry.Add<TextTyper>("TextTyper");
    registry.Add<ChangeLanguage>("ChangeLanguage");
    registry.Add<ClickAction>("ClickAction");
    registry.Add<ClickSound>("ClickSound");
    registry.Add<TabPanel>("TabPanel");
    registry.Add<ButtonSwitch>("ButtonSwitch");
    // Templates have to use exactly this spelling, since the string is the key.
    registry.Add<CountentText>("CountentText");
    registry.Add<PlayInterval>("PlayInterval");
    registry.Add<CameraManager>("CameraManager");
    registry.Add<PaddingForNotchScreen>("PaddingForNotchScreen");
    registry.Add<BillBoard>("BillBoard");
    registry.Add<Red_UVScroller_refr>("Red_UVScroller_refr");
    registry.Add<ParticleObject>("ParticleObject");
    registry.Add<ResourceView>("ResourceView");
    registry.Add<ResourceViewGroup>("ResourceViewGroup");
    registry.Add<UnitStatIcon>("UnitStatIcon");
    registry.Add<SpriteStorage>("SpriteStorage");
    registry.Add<GameRoot>("GameRoot");
}

}  // namespace Vorn
