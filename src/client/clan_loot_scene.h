#pragma once
/// The clan raid's scene "ClanLootScene": the stages' flags, the stage dialog and the fighter picker. Its one step
/// builds the screen from content/templates/ClanLootScene/clan_loot_scene.xml, and its dialogs are bound at its
/// first frame.

namespace Vorn::Engine {
class TemplateLibrary;
}

namespace Vorn {

class SceneLoader;

/// Makes the scene known to the loader. The templates must outlive every load of the scene.
void DefineClanLootScene(SceneLoader& scenes, Engine::TemplateLibrary& templates);

}  // namespace Vorn
