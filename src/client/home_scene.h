#pragma once
/// The home scene "HomeScene": the castle on screen, the player's own or a visited one. The scene loader gives it a
/// container over the project's, filled by a preparer's extra bindings and then by `HomeSceneInstaller`, and makes
/// its starting services. Its one step then builds the scene's objects from content/templates/castle/home_scene.xml
/// (the camera, the shell, the rooms' and the markers' parents, the touch input), hands them to the services and
/// gives the input its chain of touch listeners; the services initialise once the scene is on screen, and the
/// container ends with the scene.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "kit/home_input_controller.h"

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
class GameObject;
class TemplateLibrary;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class HomeSceneCamera;
class RoomViewManager;
class SceneLoader;
class TutorialViewController;
class WorldArt;

inline constexpr const char* HomeSceneName = "HomeScene";

/// The scene's objects of one load: none while its services are being made, all once its template is built.
struct HomeSceneObjects {
    Engine::Container* container = nullptr;
    Engine::GameObject* root = nullptr;
    HomeSceneCamera* camera = nullptr;
    HomeInputController* input = nullptr;
    Engine::GameObject* rooms = nullptr;
    Engine::GameObject* indicators = nullptr;
    TutorialViewController* tutorial = nullptr;
    /// The castle's art, when it was made ahead of the load with its pictures asked for; the scene's services take it.
    std::shared_ptr<WorldArt> art;
};

/// The scene's bindings, in the order their services start. Each feature of the home scene adds its services here.
/// The objects that the template builds are bound as well: they are found when first asked for, so no service may
/// ask for one while it is being made at the scene's start.
class HomeSceneInstaller {
public:
    HomeSceneInstaller(std::shared_ptr<HomeSceneObjects> objects, std::filesystem::path contentFolder)
        : objects(std::move(objects)), contentFolder(std::move(contentFolder)) {}

    void InstallBindings(Engine::Container& scene);
    /// Hands the scene's objects to the services that place things under them, before the services initialise.
    void ConnectObjects(Engine::Container& scene);
    /// The touch listeners of the player's own castle, by kind; the chain takes those its castle offers.
    std::map<HomeTouch::ListenerKind, std::function<std::unique_ptr<HomeInputController::ITouchListener>()>>
    TouchListeners(Engine::Container& scene);

private:
    std::shared_ptr<HomeSceneObjects> objects;
    std::filesystem::path contentFolder;
};

/// The container of the home scene on screen; null while another scene is active.
Engine::Container* HomeSceneContainer(const Engine::World& world);

/// The components that only the home scene's own template names: its camera and input.
void RegisterHomeSceneComponents(Engine::ComponentRegistry& registry);

/// Makes the scene known to the loader. The templates must outlive every load of the scene.
void DefineHomeScene(SceneLoader& scenes, Engine::TemplateLibrary& templates, std::filesystem::path contentFolder);

}  // namespace Vorn
