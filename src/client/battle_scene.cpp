/*
 * Registers the battle scene as two callbacks: one fills the scene's container, the other builds
 * the screen from its template and then arranges for the tutorial and the dialogs. The container
 * has to be installed first, because the build step uses it.
 */
#include "client/battle_scene.h"

#include <memory>

#include "app/scene_loader.h"
#include "battle_scenes/view/battle_scene_installer.h"
#include "client/dialog_container_bind_info.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/sprite_library.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

void DefineBattleScene(SceneLoader& scenes, Engine::TemplateLibrary& templates, std::filesystem::path contentFolder) {
    // The build step receives the scene but not its container, so the callbacks share this slot.
    // Each load overwrites it, and it is null until the first install.
    auto container = std::make_shared<Engine::Container*>(nullptr);
    scenes.DefineScene(Scenes::BATTLE_SCENE,
                       [container, contentFolder](Engine::Container& scene) {
                           *container = &scene;
                           BattleSceneInstaller(contentFolder).InstallBindings(scene);
                       },
                       {[container, &templates](Engine::Scene& scene) {
                           Engine::GameObject& root = templates.Instantiate("BattleScene/battle_scene", scene);
                           // The battle grounds are large and shown nowhere else: they leave the atlas with the scene.
                           root.AddComponent<Engine::SceneSprites>().SetNames(
                               templates.NamesIn("BattleScene/battle_scene", Engine::ResourceKind::Sprite));
                           // The tutorial is put under the interface object, so a template without
                           // one simply gets no tutorial.
                           if (Engine::GameObject* ui = root.Find("Interface")) {
                               TutorialViewController::AddToScene(scene, templates, *ui);
                           }
                           // This adds a component to the root, which does the binding when it
                           // starts, after the build step has made the screen.
                           DialogContainerBindInfo::BindAtSceneStart(root, **container,
                                                                     DialogContainerBindInfo::BattleSceneBindDialog);
                       }});
}

}  // namespace Vorn
