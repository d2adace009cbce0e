#pragma once
/// The battle scene "BattleScene": every battle the player sees. A launch stores its record in the game's
/// `BattleDataProvider` and loads the scene with a `BattleSceneLoaderHelper`; the scene's container then gets
/// the option, the default background and the animation table (`BattleSceneInstaller`), and its one step builds
/// content/templates/BattleScene/battle_scene.xml: the camera, the background, the battle root with its view manager
/// and driver, and the interface over it.

#include <filesystem>

namespace Vorn::Engine {
class TemplateLibrary;
}

namespace Vorn {

class SceneLoader;

/// Makes the scene known to the loader. The templates must outlive every load of the scene.
void DefineBattleScene(SceneLoader& scenes, Engine::TemplateLibrary& templates, std::filesystem::path contentFolder);

}  // namespace Vorn
