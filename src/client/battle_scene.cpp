#include "client/battle_scene.h"

#include "app/scene_loader.h"
#include "battle_scenes/view/battle_scene_installer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/sprite_library.h"

namespace Vorn {

void DefineBattleScene(SceneLoader& scenes, Engine::TemplateLibrary& templates, std::filesystem::path contentFolder) {
    scenes.DefineScene(
        Scenes::BATTLE_SCENE,
        [contentFolder](Engine::Container& scene) { BattleSceneInstaller(contentFolder).InstallBindings(scene); },
        {[&templates](Engine::Scene& scene) {
            // The battle grounds are large and shown nowhere else: they leave the atlas with the scene.
            templates.Instantiate("BattleScene/battle_scene", scene)
                .AddComponent<Engine::SceneSprites>()
                .SetNames(templates.NamesIn("BattleScene/battle_scene", Engine::ResourceKind::Sprite));
        }});
}

}  // namespace Vorn
