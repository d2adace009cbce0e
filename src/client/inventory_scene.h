#pragma once
/// The inventory's test scene, "InventoryScene": built from content/templates/InventoryScene/InventoryScene.xml,
/// whose controller shows the inventory and puts the game's dwellers on the floor. It has no services of its own.

namespace Vorn::Engine {
class TemplateLibrary;
}

namespace Vorn {

class SceneLoader;

/// Makes the scene known to the loader. The templates must outlive every load of the scene.
void DefineInventoryScene(SceneLoader& scenes, Engine::TemplateLibrary& templates);

}  // namespace Vorn
