/*
 * Registers the mission scene with its bindings and its build step. The two callbacks share one
 * pointer slot: the bindings callback stores the scene's container there, and the build step reads
 * it to bind the dialogs, so the bindings have to run first.
 */
#include "client/mission_scene.h"

#include "app/scene_loader.h"
#include "battle_scenes/rules/mission_launcher.h"
#include "client/dialog_container_bind_info.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

void MiassionSceneInstaller::InstallBindings(Engine::Container& scene) {
    // The container binds itself, so that whatever is resolved from it can ask for this scene's
    // container.
    scene.Bind<Engine::Container>().FromInstance(scene);
    scene.Bind<MissionLauncher>();
}

void DefineMissionScene(SceneLoader& scenes, Engine::TemplateLibrary& templates) {
    // Both callbacks hold the slot by shared pointer because this function has returned by the
    // time a scene loads. Every load overwrites it with its own container.
    auto container = std::make_shared<Engine::Container*>(nullptr);
    scenes.DefineScene(Scenes::MISSION_SCENE,
                       [container](Engine::Container& scene) {
                           *container = &scene;
                           MiassionSceneInstaller::InstallBindings(scene);
                       },
                       {[container, &templates](Engine::Scene& scene) {
                           Engine::GameObject& root = templates.Instantiate("MissionScene/mission_scene", scene);
                           TutorialViewController::AddToScene(scene, templates, root);
                           // The first star opens the shared slot, the second the container
                           // pointer in it, which is null until the bindings callback has run.
                           DialogContainerBindInfo::BindAtSceneStart(root, **container,
                                                                     DialogContainerBindInfo::MissionSceneBindDialog);
                       }});
}

}  // namespace Vorn
