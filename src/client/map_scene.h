#pragma once
/// The world map, scene "MapScene": built from content/templates/MapScene/MapScene.xml, whose controller leads back
/// to the castle and on to the battles. It has no services of its own: what it uses is the project's.

#include <filesystem>

namespace Vorn::Engine {
class TemplateLibrary;
}

namespace Vorn {

class SceneLoader;

/// Makes the scene known to the loader. The templates must outlive every load of the scene.
void DefineMapScene(SceneLoader& scenes, Engine::TemplateLibrary& templates);

}  // namespace Vorn
