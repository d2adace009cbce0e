#pragma once
/// The mission scene "MissionScene": the mission map and its pre-battle dialog. Its container, over the project's,
/// holds the launch; its one step builds the map from content/templates/MissionScene/mission_scene.xml, and its
/// dialogs are bound at its first frame.

namespace Vorn::Engine {
class Container;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class SceneLoader;

class MiassionSceneInstaller {
public:
    static void InstallBindings(Engine::Container& scene);
};

/// Makes the scene known to the loader. The templates must outlive every load of the scene.
void DefineMissionScene(SceneLoader& scenes, Engine::TemplateLibrary& templates);

}  // namespace Vorn
