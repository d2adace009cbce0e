/*
 * Registers the inventory scene as a single build step with an empty set of bindings, so a load
 * does nothing but instantiate the scene's template.
 */
#include "client/inventory_scene.h"

#include "app/scene_loader.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace Vorn {

void DefineInventoryScene(SceneLoader& scenes, Engine::TemplateLibrary& templates) {
    scenes.DefineScene(Scenes::INVENTORY_SCENE, {}, {[&templates](Engine::Scene& scene) {
                           templates.Instantiate("InventoryScene/InventoryScene", scene);
                       }});
}

}  // namespace Vorn
