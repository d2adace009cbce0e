/*
 * Registers the map scene as one build step without bindings, which instantiates the template and
 * then attaches sprite names and the tutorial to its root.
 */
#include "client/map_scene.h"

#include "app/scene_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/sprite_library.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

void DefineMapScene(SceneLoader& scenes, Engine::TemplateLibrary& templates) {
    scenes.DefineScene(Scenes::MAP_SCENE, {}, {[&templates](Engine::Scene& scene) {
                           // The map's picture is shown nowhere else: it leaves the atlas with the scene.
                           Engine::GameObject& root = templates.Instantiate("MapScene/MapScene", scene);
                           // The names are gathered from the same template that was just
                           // instantiated, so a sprite added to it is covered without a change
                           // here.
                           root.AddComponent<Engine::SceneSprites>().SetNames(
                               templates.NamesIn("MapScene/MapScene", Engine::ResourceKind::Sprite));
                           TutorialViewController::AddToScene(scene, templates, root);
                       }});
}

}  // namespace Vorn
