#include "client/mission_scene.h"

#include <functional>

#include "app/dialog_manager.h"
#include "app/scene_loader.h"
#include "battle_scenes/rules/mission_launcher.h"
#include "client/dialog_container_bind_info.h"
#include "engine/inject/container.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace Vorn {

namespace {

/// Binds the dialogs at the scene's first frame: the change that makes the scene current forgets the bindings of the
/// scene before, and would forget these with them if they were made while the scene was built.
class MissionSceneDialogs final : public Engine::Component {
public:
    std::function<void()> bind;

private:
    void OnStart() override {
        if (bind) bind();
    }
};

}  // namespace

void MiassionSceneInstaller::InstallBindings(Engine::Container& scene) {
    scene.Bind<Engine::Container>().FromInstance(scene);
    scene.Bind<MissionLauncher>();
}

void DefineMissionScene(SceneLoader& scenes, Engine::TemplateLibrary& templates) {
    auto container = std::make_shared<Engine::Container*>(nullptr);
    scenes.DefineScene(Scenes::MISSION_SCENE,
                       [container](Engine::Container& scene) {
                           *container = &scene;
                           MiassionSceneInstaller::InstallBindings(scene);
                       },
                       {[container, &templates](Engine::Scene& scene) {
                           Engine::GameObject& root = templates.Instantiate("MissionScene/mission_scene", scene);
                           if (!(*container)->TryResolve<DialogManager>()) return;
                           root.AddComponent<MissionSceneDialogs>().bind = [scene = *container] {
                               DialogContainerBindInfo::MissionSceneBindDialog(*scene);
                           };
                       }});
}

}  // namespace Vorn
