/*
 * Registers the clan raid's scene with a callback that prepares its container and one that builds
 * its screen and schedules its dialogs.
 */
#include "client/clan_loot_scene.h"

#include "app/scene_loader.h"
#include "client/dialog_container_bind_info.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace Vorn {

void DefineClanLootScene(SceneLoader& scenes, Engine::TemplateLibrary& templates) {
    // Carries the container's address from the first callback to the second, which is handed the
    // scene alone.
    auto container = std::make_shared<Engine::Container*>(nullptr);
    scenes.DefineScene(Scenes::CLAN_LOOT_SCENE,
                       [container](Engine::Container& scene) {
                           *container = &scene;
                           // Binds the container to itself, so that whatever asks it for a
                           // container gets this scene's own.
                           scene.Bind<Engine::Container>().FromInstance(scene);
                       },
                       {[container, &templates](Engine::Scene& scene) {
                           DialogContainerBindInfo::BindAtSceneStart(
                               templates.Instantiate("ClanLootScene/clan_loot_scene", scene), **container,
                               DialogContainerBindInfo::ClanLootSceneBindDialog);
                       }});
}

}  // namespace Vorn
